#include "app/routes/log_panel.h"

#include <algorithm>

#include <QScrollBar>

#include "app/routes/log_list_model.h"

namespace app {

LogPanel::LogPanel(state::Container& container, QWidget* parent, const Clock& clock)
    : QListView(parent), m_clock(clock), m_model(new LogListModel(this)) {
    setModel(m_model);
    setFixedHeight(160);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, &LogPanel::takeLatest);
    m_log = container.watch(serverLogProvider, [](const LogLines&) {});
    const ServerLog& log = container.notifier(serverLogProvider);
    m_waiting.assign(log.state().begin(), log.state().end());
    connect(&log, &ServerLog::lineAdded, this, &LogPanel::lineAdded);
    connect(&log, &ServerLog::cleared, this, &LogPanel::cleared);
    takeLatest();
}

void LogPanel::cleared() {
    m_waiting.clear();
    m_model->clear();
}

void LogPanel::lineAdded(const LogMessage& line) {
    m_waiting.push_back(line);
    if (m_pending.isActive()) {
        return;
    }
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now() - m_lastTaken);
    m_pending.start(std::max(std::chrono::milliseconds(0), refreshInterval - waited));
}

void LogPanel::takeLatest() {
    m_lastTaken = m_clock.now();
    m_model->append(m_waiting);
    m_waiting.clear();
    // The newest line in view, at once.
    scrollToBottom();
}

}  // namespace app
