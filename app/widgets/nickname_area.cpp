#include "app/widgets/nickname_area.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTimerEvent>

#include "app/widgets/dot_ring.h"

namespace app {
namespace {

constexpr int corner = 10;
constexpr int statusStrip = 20;
constexpr int largestPixelSize = 34;
constexpr int smallestPixelSize = 12;
constexpr int maxLines = 2;

QFont nicknameFont(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// The nickname broken into lines no wider than the width: at its spaces while a word fits on a
// line, anywhere else (Korean and long words).
QStringList linesOf(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
        }
        line = word;
        while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
            qsizetype fits = line.size() - 1;
            while (fits > 1 && metrics.horizontalAdvance(line.left(fits)) > width) {
                --fits;
            }
            lines.append(line.left(fits));
            line = line.mid(fits);
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines;
}

}  // namespace

NicknameArea::NicknameArea(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void NicknameArea::display(const QString& nickname, const QColor& background, const QColor& text,
                           bool connecting) {
    if (nickname != m_nickname || background != m_background || text != m_text) {
        if (nickname != m_nickname) {
            m_nickname = nickname;
            // As plain text: Qt takes a tooltip that looks like markup for rich text.
            setToolTip(Qt::convertFromPlainText(nickname));
            fitNickname();
        }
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
    painter.setFont(nicknameFont(painter.font(), m_pixelSize));
    painter.setPen(m_text);
    // drawText takes the nickname as plain text: a light cannot smuggle markup in.
    painter.drawText(textArea(), Qt::AlignCenter, m_lines.join(QLatin1Char('\n')));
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

void NicknameArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitNickname();
}

QRect NicknameArea::textArea() const {
    return rect().adjusted(8, statusStrip, -8, -4);
}

// The largest font in which the nickname takes at most two lines; in the smallest, what does not
// fit ends in an ellipsis (the tooltip holds it all).
void NicknameArea::fitNickname() {
    const QRect area = textArea();
    for (int size = largestPixelSize; size >= smallestPixelSize; size -= 2) {
        const QFontMetrics metrics(nicknameFont(font(), size));
        m_pixelSize = size;
        m_lines = linesOf(m_nickname, metrics, area.width());
        if (m_lines.size() <= maxLines && static_cast<int>(m_lines.size()) * metrics.height() <=
                                              std::max(area.height(), metrics.height())) {
            return;
        }
    }
    const QFontMetrics metrics(nicknameFont(font(), m_pixelSize));
    const QString rest = m_lines.mid(maxLines - 1).join(QLatin1Char(' '));
    m_lines = m_lines.mid(0, maxLines - 1);
    m_lines.append(metrics.elidedText(rest, Qt::ElideRight, area.width()));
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
