#include "app/widgets/live_key_field.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {
namespace {

constexpr int capHeight = 24;
constexpr int capPadding = 8;
constexpr int gap = 4;

}  // namespace

LiveKeyField::LiveKeyField(std::function<void()> clicked, QWidget* parent)
    : QWidget(parent), m_clicked(std::move(clicked)) {
    setCursor(Qt::IBeamCursor);
    setFixedHeight(capHeight + 8);
    setMinimumWidth(120);
}

void LiveKeyField::setKeyCaps(std::vector<std::string> labels) {
    if (labels != m_labels) {
        m_labels = std::move(labels);
        updateGeometry();
        update();
    }
}

QSize LiveKeyField::sizeHint() const {
    int width = 0;
    for (const std::string& label : m_labels) {
        width +=
            fontMetrics().horizontalAdvance(QString::fromStdString(label)) + 2 * capPadding + gap;
    }
    return {qMax(width, 120), capHeight + 8};
}

void LiveKeyField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    for (const std::string& label : m_labels) {
        const QString text = QString::fromStdString(label);
        const QRectF cap(x + 0.5, 2.5, fontMetrics().horizontalAdvance(text) + 2 * capPadding,
                         capHeight);
        painter.setPen(QColor(0xFF9E9E9E));
        painter.setBrush(QColor(0xFFF5F5F5));
        painter.drawRoundedRect(cap, 4, 4);
        painter.setPen(Qt::black);
        painter.drawText(cap, Qt::AlignCenter, text);
        x += static_cast<int>(cap.width()) + gap;
    }
    painter.setPen(QPen(QColor(0xFF757575), 1));
    painter.drawLine(QPointF(0, height() - 1.5), QPointF(width(), height() - 1.5));
}

void LiveKeyField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_clicked();
    }
}

}  // namespace app
