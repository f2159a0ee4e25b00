#pragma once

#include <QColor>
#include <QWidget>

namespace app {

// A filled circle of 16 pixels in one colour that reacts to a click.
class ColorCircle final : public QWidget {
    Q_OBJECT

public:
    explicit ColorCircle(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color;
};

}  // namespace app
