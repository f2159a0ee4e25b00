#pragma once

#include <chrono>
#include <vector>

#include <QListView>
#include <QTimer>

#include "app/models/clock.h"
#include "app/providers/server_log_provider.h"
#include "platform/state/container.h"

namespace app {

class LogListModel;

// The server log, 120 pixels high to begin with, oldest line first, long lines wrapped, always
// scrolled to its newest line.
// Every message of every light is a line, and lines may come far faster than anyone reads or
// the screen is drawn: after a quiet spell the list takes the new lines at the next turn of
// the event loop; while lines keep coming it takes them at most once per refresh interval, as
// rows inserted at the end, so that a flood of messages costs the lights no repaint per message.
// A clear empties the list at once.
class LogPanel final : public QListView {
public:
    static constexpr std::chrono::milliseconds refreshInterval{250};

    explicit LogPanel(state::Container& container, QWidget* parent = nullptr,
                      const Clock& clock = systemClock());

    LogListModel* lines() const { return m_model; }
    QSize sizeHint() const override;

private:
    void lineAdded(const LogMessage& line);
    void cleared();
    void takeLatest();

    const Clock& m_clock;
    std::chrono::steady_clock::time_point m_lastTaken;
    LogListModel* m_model;
    std::vector<LogMessage> m_waiting;
    QTimer m_pending;
    // Keeps the log alive: it goes when the panel goes.
    state::Subscription m_log;
};

}  // namespace app
