#include "app/widgets/server_ip_list.h"

#include <QLabel>

#include "app/widgets/flow_layout.h"
#include "app/widgets/tr_text.h"

namespace app {
namespace {

QLabel* chip(const std::string& entry) {
    auto* label = new QLabel(QString::fromStdString(entry));
    label->setTextFormat(Qt::PlainText);
    // A raised rectangle with square corners.
    label->setStyleSheet(QStringLiteral(
        "QLabel { background: white; border: 1px solid #d0d0d0; border-bottom: 2px solid #b0b0b0;"
        " padding: 4px 8px; }"));
    return label;
}

}  // namespace

ServerIpList::ServerIpList(const connectivity::ConnectivityWatchFactory& watch,
                           InterfaceLister list, QWidget* parent)
    : QWidget(parent),
      m_list(std::move(list)),
      m_label(new QLabel),
      m_flow(new FlowLayout(this, 8)) {
    m_label->setTextFormat(Qt::PlainText);
    m_flow->insertWidget(0, m_label);
    refresh();
    m_watch = watch([this](connectivity::ConnectionKind) { refresh(); });
}

ServerIpList::~ServerIpList() = default;

void ServerIpList::refresh() {
    std::vector<std::string> entries;
    try {
        entries = serverIpEntries(m_list());
    } catch (const std::exception&) {
        // A listing that fails shows nothing, and says nothing.
        entries.clear();
    }
    if (entries == m_entries && !m_label->text().isEmpty()) {
        return;
    }
    m_entries = std::move(entries);
    emit entriesChanged();
    for (QWidget* old : m_chips) {
        delete m_flow->takeAt(m_flow->indexOf(old));
        delete old;
    }
    m_chips.clear();
    if (m_entries.empty()) {
        m_label->setText(trText("text_err_no_server_ip"));
        m_label->setToolTip(QString());
        m_label->setStyleSheet(QString());
        return;
    }
    m_label->setText(trText("text_server_ip"));
    m_label->setToolTip(trText("text_tp_server_ip"));
    m_label->setStyleSheet(QStringLiteral("QLabel { border-bottom: 1px dashed #757575; }"));
    for (const std::string& entry : m_entries) {
        QLabel* added = chip(entry);
        m_flow->insertWidget(m_flow->count(), added);
        m_chips.push_back(added);
    }
}

}  // namespace app
