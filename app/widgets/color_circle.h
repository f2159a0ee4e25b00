#pragma once

#include <functional>

#include <QColor>
#include <QWidget>

namespace app {

// A filled circle of 16 pixels in one colour that reacts to a click.
class ColorCircle final : public QWidget {
public:
    explicit ColorCircle(std::function<void()> clicked, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_clicked;
    QColor m_color;
};

}  // namespace app
