#pragma once

#include <QColor>
#include <QWidget>

namespace app {

// A small filled circle that says how something is doing by its colour.
class StatusDot final : public QWidget {
public:
    explicit StatusDot(QWidget* parent = nullptr);

    // A dot is shown again on every change of what it stands for, which may be every message
    // from a light: only a colour that changes is drawn again.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

}  // namespace app
