#include "app/widgets/version_is_too_old.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/theme.h"

namespace app {
namespace {

QLabel* line(const std::string& text, const QColor& color, qreal scale) {
    auto* label = new QLabel(QString::fromStdString(text));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

}  // namespace

VersionIsTooOld::VersionIsTooOld(const ServerConfig& config, LinkOpener& opener,
                                 ordelle::ToastManager& toasts, QWidget* parent)
    : QWidget(parent) {
    const VersionGateContent content = versionGateContent(config);
    m_download = new QPushButton(QString::fromStdString(content.buttonLabel));
    connect(m_download, &QPushButton::clicked, this,
            [content, &opener, &toasts] { openProductPage(content, opener, toasts); });
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(line(content.headline, theme::primary(), 2.0));
    column->addSpacing(16);
    column->addWidget(m_download, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(line(content.currentVersion, theme::secondaryText(), 1.0));
    column->addWidget(line(content.latestVersion, theme::secondaryText(), 1.0));
    column->addStretch();
}

}  // namespace app
