#pragma once

#include <vector>

#include <QLayout>

namespace app {

// Lays its items out left to right and wraps them to further rows, as text flows.
class FlowLayout final : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 12);
    ~FlowLayout() override;

    // Puts the widget at the position; the layout takes it.
    void insertWidget(int index, QWidget* widget);
    // For items of one size: they grow together, keeping their shape, up to the factor, so that
    // their rows fill the width rather than leaving a margin as wide as an item.
    void setGrowth(double maxFactor);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool move) const;
    // The factor by which the items grow in that width.
    double growthIn(int width) const;

    std::vector<QLayoutItem*> m_items;
    int m_spacing;
    double m_maxGrowth = 1.0;
};

}  // namespace app
