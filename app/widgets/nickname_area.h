#pragma once

#include <functional>

#include <QColor>
#include <QString>
#include <QWidget>

namespace app {

class DotRing;

// The upper part of a light's card: the nickname, centred on the colour that the light shows,
// with a spinner in the top-right corner while the light connects. A click and a right click
// each call back once the button is released over the area; while a button is held the area
// darkens or lightens, so the operator sees the click land.
class NicknameArea final : public QWidget {
public:
    NicknameArea(std::function<void()> clicked, std::function<void()> rightClicked,
                 QWidget* parent = nullptr);

    // Repaints only what changed.
    void display(const QString& nickname, const QColor& background, const QColor& text,
                 bool connecting);

    const QString& nickname() const { return m_nickname; }
    const QColor& background() const { return m_background; }
    const QColor& textColor() const { return m_text; }
    bool isPressed() const { return m_pressed != Qt::NoButton; }
    // None until the light is first shown connecting.
    DotRing* spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpinner();

    std::function<void()> m_clicked;
    std::function<void()> m_rightClicked;
    QString m_nickname;
    QColor m_background;
    QColor m_text;
    DotRing* m_spinner = nullptr;
    Qt::MouseButton m_pressed = Qt::NoButton;
};

}  // namespace app
