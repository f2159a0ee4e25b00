#include "app/widgets/toast_overlay.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace app {

// The kind's sign in white: an outlined i, a check mark or an outlined exclamation mark.
class ToastIcon final : public QWidget {
public:
    ToastIcon() { setFixedSize(22, 22); }

    void setType(ordelle::ToastType type) {
        m_type = type;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::white, 2.0);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (m_type == ordelle::ToastType::success) {
            QPainterPath check;
            check.moveTo(box.left() + 2, box.center().y());
            check.lineTo(box.center().x() - 1, box.bottom() - 3);
            check.lineTo(box.right() - 1, box.top() + 3);
            painter.drawPath(check);
            return;
        }
        painter.drawEllipse(box);
        const qreal x = box.center().x();
        const bool info = !ordelle::isError(m_type);
        const qreal dotY = info ? box.top() + 5 : box.bottom() - 5;
        const qreal barFrom = info ? box.top() + 9 : box.top() + 4;
        const qreal barTo = info ? box.bottom() - 4 : box.bottom() - 9;
        painter.drawPoint(QPointF(x, dotY));
        painter.drawLine(QPointF(x, barFrom), QPointF(x, barTo));
    }

private:
    ordelle::ToastType m_type = ordelle::ToastType::info;
};

ToastOverlay::ToastOverlay(QWidget* window, Timings timings)
    : QWidget(window),
      m_timings(timings),
      m_icon(new ToastIcon),
      m_text(new QLabel),
      m_opacity(new QGraphicsOpacityEffect(this)),
      m_fade(new QPropertyAnimation(m_opacity, "opacity", this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    // Wide enough for a light's nickname and a sentence on one or two lines.
    m_text->setMaximumWidth(520);
    m_text->setStyleSheet(QStringLiteral("color: white;"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text);
    setGraphicsEffect(m_opacity);
    m_fade->setDuration(static_cast<int>(fade.count()));
    m_hold.setSingleShot(true);
    connect(&m_hold, &QTimer::timeout, this, &ToastOverlay::fadeOut);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_opacity->opacity() <= 0.0) {
            hide();
            m_type.reset();
        }
    });
    window->installEventFilter(this);
    hide();
}

void ToastOverlay::present(const std::string& text, ordelle::ToastType type) {
    // The newest toast wins: the one on screen goes at once, whatever its state.
    m_fade->stop();
    m_hold.stop();
    m_type = type;
    m_icon->setType(type);
    m_text->setText(QString::fromStdString(text));
    m_background = QColor::fromRgba(ordelle::toastBackground(type));
    adjustSize();
    place();
    raise();
    show();
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
    m_hold.start(ordelle::staysLong(type) ? m_timings.longToast : m_timings.shortToast);
}

std::optional<ordelle::ToastType> ToastOverlay::shownType() const {
    return m_type;
}

QString ToastOverlay::shownText() const {
    return m_type ? m_text->text() : QString();
}

std::chrono::milliseconds ToastOverlay::shownFor() const {
    return std::chrono::milliseconds(m_hold.interval());
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ToastOverlay::paintEvent(QPaintEvent*) {
    // Square corners, the kind's colour.
    QPainter(this).fillRect(rect(), m_background);
}

void ToastOverlay::place() {
    const QWidget* window = parentWidget();
    move(window->width() - width() - rightOffset, topOffset);
}

void ToastOverlay::fadeOut() {
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(0.0);
    m_fade->start();
}

}  // namespace app
