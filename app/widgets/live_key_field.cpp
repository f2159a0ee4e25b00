#include "app/widgets/live_key_field.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/widgets/key_caps.h"

namespace app {
namespace {

constexpr int margin = 4;
constexpr int fieldMinimumWidth = 120;

}  // namespace

LiveKeyField::LiveKeyField(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::IBeamCursor);
    setFixedHeight(KeyCaps::capHeight + 2 * margin);
    setMinimumWidth(fieldMinimumWidth);
}

void LiveKeyField::setKeyCaps(std::vector<std::string> labels) {
    if (labels != m_labels) {
        m_labels = std::move(labels);
        updateGeometry();
        update();
    }
}

QSize LiveKeyField::sizeHint() const {
    return {qMax(KeyCaps(font(), m_labels).width(), fieldMinimumWidth),
            KeyCaps::capHeight + 2 * margin};
}

void LiveKeyField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    KeyCaps(font(), m_labels).paint(painter, rect().adjusted(0, margin / 2, 0, 0));
    painter.setPen(QPen(QColor(0xFF757575), 1));
    painter.drawLine(QPointF(0, height() - 1.5), QPointF(width(), height() - 1.5));
}

void LiveKeyField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace app
