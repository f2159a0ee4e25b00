#include "app/widgets/flow_layout.h"

#include <algorithm>

#include <QWidget>

namespace app {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    for (QLayoutItem* item : m_items) {
        delete item;
    }
}

void FlowLayout::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    m_items.insert(m_items.begin() + index, new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.push_back(item);
}

int FlowLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// A thousand cards are laid out again on a change: only a change.
void FlowLayout::setGrowth(double maxFactor) {
    const double growth = std::max(1.0, maxFactor);
    if (growth == m_maxGrowth) {
        return;
    }
    m_maxGrowth = growth;
    invalidate();
}

double FlowLayout::growthIn(int width) const {
    const auto shown =
        std::ranges::find_if(m_items, [](const QLayoutItem* item) { return !item->isEmpty(); });
    if (m_maxGrowth <= 1.0 || shown == m_items.end()) {
        return 1.0;
    }
    const int itemWidth = (*shown)->sizeHint().width();
    const int perRow = std::clamp((width + m_spacing) / (itemWidth + m_spacing), 1,
                                  static_cast<int>(m_items.size()));
    const double fitted =
        static_cast<double>(width - (perRow - 1) * m_spacing) / (perRow * itemWidth);
    return std::clamp(fitted, 1.0, m_maxGrowth);
}

int FlowLayout::arrange(const QRect& rect, bool move) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const double growth = growthIn(area.width());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        // Rounded down, so that the grown items still fit the row they were fitted to.
        const QSize hint = item->sizeHint();
        const QSize size(static_cast<int>(hint.width() * growth),
                         static_cast<int>(hint.height() * growth));
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (move) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + m_spacing;
        rowHeight = qMax(rowHeight, size.height());
    }
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace app
