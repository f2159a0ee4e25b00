#pragma once

#include <QWidget>

#include "ordelle/models/color.h"

namespace app {

// One colour of the colour picker: a square of 40 pixels with corners rounded by 4 that reacts
// to a click, and carries a check mark while it is the one selected.
class ColorSwatch final : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 40;
    static constexpr int corner = 4;

    explicit ColorSwatch(ordelle::Color color, QWidget* parent = nullptr);

    ordelle::Color color() const { return m_color; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ordelle::Color m_color;
    bool m_selected = false;
};

}  // namespace app
