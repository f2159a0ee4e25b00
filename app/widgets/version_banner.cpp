#include "app/widgets/version_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/widgets/theme.h"

namespace app {

VersionBanner::VersionBanner(const ServerConfig& config, LinkOpener& opener,
                             ordelle::ToastManager& toasts, QWidget* parent)
    : QFrame(parent) {
    const VersionGateContent content = versionGateContent(config);
    m_text = new QLabel(QString::fromStdString(content.headline + "  (" + content.currentVersion +
                                               ", " + content.latestVersion + ")"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_download = new QPushButton(QString::fromStdString(content.buttonLabel));
    connect(m_download, &QPushButton::clicked, this,
            [content, &opener, &toasts] { openProductPage(content, opener, toasts); });

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme::noticeBackground());
    setPalette(palette);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(m_text, 1);
    row->addWidget(m_download);
}

QString VersionBanner::text() const {
    return m_text->text();
}

}  // namespace app
