#include "app/routes/log_panel.h"

#include <algorithm>

#include <QScrollBar>

#include "app/routes/log_list_model.h"

namespace app {

LogPanel::LogPanel(state::Container& container, QWidget* parent, const Clock& clock)
    : QListView(parent), m_clock(clock), m_model(new LogListModel(this)) {
    setModel(m_model);
    // The operator moves the border above the log; it keeps a few lines at least.
    setMinimumHeight(90);
    // A long line wraps rather than losing its end: the log holds at most a hundred lines, so
    // rows of their own heights cost little.
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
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

QSize LogPanel::sizeHint() const {
    return {QListView::sizeHint().width(), 120};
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
