#include "app/widgets/nickname_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

#include "app/widgets/dot_ring.h"

namespace app {
namespace {

constexpr int corner = 10;
constexpr int statusStrip = 20;

}  // namespace

NicknameArea::NicknameArea(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void NicknameArea::display(const QString& nickname, const QColor& background, const QColor& text,
                           bool connecting) {
    if (nickname != m_nickname || background != m_background || text != m_text) {
        m_nickname = nickname;
        m_background = background;
        m_text = text;
        update();
    }
    if (connecting != m_connecting) {
        m_connecting = connecting;
        followSpinner();
        update(spinnerArea());
    }
}

void NicknameArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounded at the top only: the footer closes the card below.
    QPainterPath shape;
    // Winding, so that the overlap of the two parts is filled rather than cut out.
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(QRectF(rect()), corner, corner);
    shape.addRect(QRectF(0, corner, width(), height() - corner));
    painter.fillPath(shape, m_background);
    if (isPressed()) {
        painter.fillPath(
            shape, m_text.lightness() > 127 ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 40));
    }
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_text);
    // drawText takes the nickname as plain text: a light cannot smuggle markup in.
    const QRect inside = rect().adjusted(8, statusStrip, -8, -4);
    const QString shown =
        painter.fontMetrics().elidedText(m_nickname, Qt::ElideRight, inside.width());
    painter.drawText(inside, Qt::AlignCenter, shown);
    if (m_connecting) {
        paintDotRing(painter, QRectF(spinnerArea()), Qt::white, m_spinnerLead);
    }
}

void NicknameArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        m_pressed = event->button();
        update();
    }
}

void NicknameArea::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton pressed = m_pressed;
    if (event->button() != pressed) {
        return;
    }
    m_pressed = Qt::NoButton;
    update();
    if (!rect().contains(event->position().toPoint())) {
        return;
    }
    if (pressed == Qt::LeftButton) {
        emit clicked();
    } else {
        emit rightClicked();
    }
}

void NicknameArea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followSpinner();
}

void NicknameArea::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    followSpinner();
}

void NicknameArea::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_spinnerTicks.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_spinnerLead = (m_spinnerLead + 1) % DotRing::dotCount;
    update(spinnerArea());
}

// In the top-right corner of the strip above the nickname.
QRect NicknameArea::spinnerArea() const {
    constexpr int side = statusStrip - 4;
    return {width() - side - 4, 2, side, side};
}

// It ticks only while it is seen turning.
void NicknameArea::followSpinner() {
    if (m_connecting && isVisible()) {
        if (!m_spinnerTicks.isActive()) {
            m_spinnerTicks.start(DotRing::turnMilliseconds / DotRing::dotCount, this);
        }
    } else {
        m_spinnerTicks.stop();
    }
}

}  // namespace app
