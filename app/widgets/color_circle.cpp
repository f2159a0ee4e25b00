#include "app/widgets/color_circle.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {

ColorCircle::ColorCircle(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
    setCursor(Qt::PointingHandCursor);
}

void ColorCircle::setColor(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void ColorCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(0x33000000), 1));
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void ColorCircle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace app
