#pragma once

#include <QObject>
#include <QString>

#include "app/mixers/mixer_problem.h"
#include "app/mixers/mixer_source.h"

namespace app::mixers {

// How a mixer connection is doing, as the window shows it with a dot.
enum class MixerStatus {
    // Not started, or stopped.
    stopped,
    // Connecting, or listening and waiting for the mixer's first message.
    waiting,
    // The mixer talks and is understood.
    connected,
    // Lost, refused or unreadable; retried by itself (problem() says why).
    failed,
};

// The problem in the operator's language, as the window and the warning line say it.
QString problemText(const MixerProblem& problem);

// One connection to a vision mixer, whatever its protocol. It reaches the mixer by itself once
// started, retries with back-off when the mixer is lost, and says what changed: sourcesChanged
// when the mixer's inputs or their tally changed, statusChanged when the status or the problem
// did. It never acts on a light: the follower reads sources() and goes through the controller.
// When the mixer is lost the sources keep their last tally, so the lights stay as they were until
// the mixer returns or the operator acts.
class MixerInput : public QObject {
    Q_OBJECT

public:
    ~MixerInput() override = default;

    virtual void start() = 0;
    // Closes the connection or the port; no retry follows.
    virtual void stop() = 0;

    const MixerSources& sources() const { return m_sources; }
    MixerStatus status() const { return m_status; }
    // The last failure or refusal; empty when there was none since the last good message.
    const MixerProblem& problem() const { return m_problem; }

signals:
    void sourcesChanged();
    void statusChanged();

protected:
    explicit MixerInput(QObject* parent = nullptr) : QObject(parent) {}

    // Emits sourcesChanged only when they differ; cut to maxSources.
    void setSources(MixerSources sources);
    // A good message clears the problem.
    void setStatus(MixerStatus status, MixerProblem problem = {});
    // Something the mixer sent that cannot be read: the problem is kept and written as one
    // warning line, once for as long as the same refusal repeats, so that a mixer sending
    // garbage cannot flood the log. The status stays as it is: the rest may be good.
    void refuse(const MixerProblem& problem);

private:
    MixerSources m_sources;
    MixerStatus m_status = MixerStatus::stopped;
    MixerProblem m_problem;
    MixerProblem m_lastRefusal;
};

}  // namespace app::mixers
