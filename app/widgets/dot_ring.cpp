#include "app/widgets/dot_ring.h"

#include <QPainter>

namespace app {

DotRing::DotRing(QColor color, int diameter, QWidget* parent) : QWidget(parent), m_color(color) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ticks.setInterval(turnMilliseconds / dotCount);
    connect(&m_ticks, &QTimer::timeout, this, [this] {
        m_lead = (m_lead + 1) % dotCount;
        update();
    });
}

void DotRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal side = qMin(width(), height());
    const qreal dot = side / 8.0;
    const qreal radius = side / 2.0 - dot;
    painter.translate(width() / 2.0, height() / 2.0);
    for (int index = 0; index < dotCount; ++index) {
        // The lead dot is opaque; each one behind it is a little fainter.
        const int behind = (m_lead - index + dotCount) % dotCount;
        QColor color = m_color;
        color.setAlphaF(1.0F - 0.8F * static_cast<float>(behind) / dotCount);
        painter.setBrush(color);
        painter.save();
        painter.rotate(360.0 * index / dotCount);
        painter.drawEllipse(QPointF(0, -radius), dot / 2.0 + 0.5, dot / 2.0 + 0.5);
        painter.restore();
    }
}

void DotRing::showEvent(QShowEvent* event) {
    m_ticks.start();
    QWidget::showEvent(event);
}

void DotRing::hideEvent(QHideEvent* event) {
    m_ticks.stop();
    QWidget::hideEvent(event);
}

}  // namespace app
