#pragma once

#include <QListView>
#include <QTimer>

#include "app/providers/server_log_provider.h"
#include "platform/state/container.h"

namespace app {

class LogListModel;

// The server log, 160 pixels high, oldest line first, always scrolled to its newest line.
// Lines may come faster than the screen is drawn; the list takes the newest log once per turn
// of the event loop, so that a flood of lines never holds the window up.
class LogPanel final : public QListView {
public:
    explicit LogPanel(state::Container& container, QWidget* parent = nullptr);

    LogListModel* lines() const { return m_model; }

private:
    void takeLatest();

    state::Container& m_container;
    LogListModel* m_model;
    QTimer m_pending;
    state::Subscription m_log;
};

}  // namespace app
