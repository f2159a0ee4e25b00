#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace app {

// The upper part of a light's card: the nickname, centred on the colour that the light shows,
// on up to two lines in the largest font that fits the area, the whole of it as the tooltip,
// with a spinner in the top-right corner while the light connects. A click and a right click
// are each told once the button is released over the area; while a button is held the area
// darkens or lightens, so the operator sees the click land.
class NicknameArea final : public QWidget {
    Q_OBJECT

public:
    explicit NicknameArea(QWidget* parent = nullptr);

    // Repaints only what changed.
    void display(const QString& nickname, const QColor& background, const QColor& text,
                 bool connecting);

    const QString& nickname() const { return m_nickname; }
    const QColor& background() const { return m_background; }
    const QColor& textColor() const { return m_text; }
    // The nickname's lines as drawn, in the fitted font.
    const QStringList& shownLines() const { return m_lines; }
    int shownPixelSize() const { return m_pixelSize; }
    bool isPressed() const { return m_pressed != Qt::NoButton; }
    // Whether the spinner turns: while the light connects and the area is shown.
    bool isSpinning() const { return m_spinnerTicks.isActive(); }

signals:
    void clicked();
    void rightClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textArea() const;
    // Fits the nickname to the area: measured when the nickname or the size changes, never while
    // painting, as a thousand cards repaint.
    void fitNickname();
    QRect spinnerArea() const;
    void followSpinner();

    QString m_nickname;
    QStringList m_lines;
    int m_pixelSize = 0;
    QColor m_background;
    QColor m_text;
    bool m_connecting = false;
    // The spinner is painted by the area rather than being a widget of its own, and its timer
    // holds no object: up to a thousand cards connect at once after a reboot.
    QBasicTimer m_spinnerTicks;
    int m_spinnerLead = 0;
    Qt::MouseButton m_pressed = Qt::NoButton;
};

}  // namespace app
