#include "app/widgets/status_dot.h"

#include <QPainter>

namespace app {

StatusDot::StatusDot(QWidget* parent) : QWidget(parent) {
    setFixedSize(12, 12);
}

void StatusDot::setColor(const QColor& color) {
    if (m_color == color) {
        return;
    }
    m_color = color;
    update();
}

void StatusDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(rect());
}

}  // namespace app
