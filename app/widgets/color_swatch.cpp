#include "app/widgets/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/utils/nickname_color.h"

namespace app {

ColorSwatch::ColorSwatch(ordelle::Color color, QWidget* parent) : QWidget(parent), m_color(color) {
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setSelected(bool selected) {
    if (selected != m_selected) {
        m_selected = selected;
        update();
    }
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint edge, so that the lightest shades stand out from the dialog's white.
    painter.setPen(QPen(QColor::fromRgba(0x1F000000), 1));
    painter.setBrush(QColor::fromRgba(m_color));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    if (!m_selected) {
        return;
    }
    // The check reads on the colour as a nickname does on the card.
    QPainterPath check;
    check.moveTo(side * 0.28, side * 0.52);
    check.lineTo(side * 0.44, side * 0.67);
    check.lineTo(side * 0.73, side * 0.36);
    painter.setPen(QPen(QColor::fromRgba(nicknameColorOn(m_color)), 3, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace app
