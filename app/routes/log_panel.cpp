#include "app/routes/log_panel.h"

#include <QScrollBar>

#include "app/routes/log_list_model.h"

namespace app {

LogPanel::LogPanel(state::Container& container, QWidget* parent)
    : QListView(parent), m_container(container), m_model(new LogListModel(this)) {
    setModel(m_model);
    setFixedHeight(160);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &LogPanel::takeLatest);
    // Watching keeps the log alive; it goes when the panel goes.
    m_log = container.watch(serverLogProvider, [this](const LogLines&) {
        if (!m_pending.isActive()) {
            m_pending.start();
        }
    });
    takeLatest();
}

void LogPanel::takeLatest() {
    m_model->setLines(m_container.read(serverLogProvider));
    // The newest line in view, at once.
    scrollToBottom();
}

}  // namespace app
