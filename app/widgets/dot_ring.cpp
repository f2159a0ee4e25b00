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

void paintDotRing(QPainter& painter, const QRectF& area, const QColor& color, int lead) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal side = qMin(area.width(), area.height());
    const qreal dot = side / 8.0;
    const qreal radius = side / 2.0 - dot;
    painter.translate(area.center());
    for (int index = 0; index < DotRing::dotCount; ++index) {
        // The lead dot is opaque; each one behind it is a little fainter.
        const int behind = (lead - index + DotRing::dotCount) % DotRing::dotCount;
        QColor shade = color;
        shade.setAlphaF(1.0F - 0.8F * static_cast<float>(behind) / DotRing::dotCount);
        painter.setBrush(shade);
        painter.save();
        painter.rotate(360.0 * index / DotRing::dotCount);
        painter.drawEllipse(QPointF(0, -radius), dot / 2.0 + 0.5, dot / 2.0 + 0.5);
        painter.restore();
    }
    painter.restore();
}

void DotRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDotRing(painter, QRectF(rect()), m_color, m_lead);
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
