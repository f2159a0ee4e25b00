#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

class QPainter;
class QRectF;

namespace app {

// Paints the ring into the square area, the dot at index lead (0 at the top, then clockwise)
// the brightest.
void paintDotRing(QPainter& painter, const QRectF& area, const QColor& color, int lead);

// The waiting spinner: a ring of dots, the brightest one leading and the others fading behind
// it, one turn every 1200 ms. It ticks only while it is shown.
class DotRing final : public QWidget {
public:
    DotRing(QColor color, int diameter, QWidget* parent = nullptr);

    static constexpr int dotCount = 12;
    static constexpr int turnMilliseconds = 1200;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    int m_lead = 0;
    QTimer m_ticks;
};

}  // namespace app
