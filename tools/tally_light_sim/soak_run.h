#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include "tools/tally_light_sim/churning_light.h"
#include "tools/tally_light_sim/hostile_peer.h"
#include "tools/tally_light_sim/soak_figures.h"

namespace tally_sim {

struct SoakOptions {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 5123;
    // Device ids are this followed by 1, 2, ...; hostile peers that hand-shake use this followed
    // by "H" and their number (and made-up ids after it), spoofers the ids of the lights.
    std::string deviceIdPrefix = "SOAK";
    int lights = 200;
    int hostilePeers = 24;
    std::chrono::milliseconds duration{60'000};
    quint32 seed = 1;
};

// Well-behaved lights that churn and hostile peers beside them, against one server for a while;
// then the lights' last questions are given time to be answered, and the figures are reported.
class SoakRun final : public QObject {
    Q_OBJECT

public:
    explicit SoakRun(SoakOptions options, QObject* parent = nullptr);

    void start();
    const SoakFigures& figures() const noexcept { return m_figures; }

signals:
    // The run is over; figures() holds what it counted.
    void finished();

private:
    void stopAsking();
    void finish();

    const SoakOptions m_options;
    SoakFigures m_figures;
    std::vector<std::unique_ptr<ChurningLight>> m_lights;
    std::vector<std::unique_ptr<HostilePeer>> m_peers;
    QTimer m_phaseTimer;
};

}  // namespace tally_sim
