#include "app/routes/content_area.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/widgets/elided_label.h"
#include "app/widgets/theme.h"

namespace app {

ContentArea::ContentArea(const QString& title, QWidget* content, QAbstractButton* titleButton,
                         QWidget* parent)
    : QWidget(parent), m_title(new ElidedLabel(title)) {
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, theme::primary());
    m_title->setPalette(palette);
    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    m_title->setFont(font);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 1);
    if (titleButton != nullptr) {
        titleRow->addWidget(titleButton);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->addLayout(titleRow);
    column->addWidget(content);
}

void ContentArea::setTitle(const QString& title) {
    m_title->setFullText(title);
}

QString ContentArea::title() const {
    return m_title->fullText();
}

void ContentArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::panelBackground());
    painter.drawRoundedRect(rect(), 8, 8);
}

}  // namespace app
