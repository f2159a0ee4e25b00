#pragma once

#include <functional>

#include <QWidget>

#include "app/models/key_set.h"

namespace app {

// A field that takes a shortcut by its keys. While it has the focus, each key pressed adds its
// key id to the field's set; releases are ignored, so the keys need not be held together, and a
// held key's repeats add nothing. A click gives it the focus and starts the set over. It shows
// the set as key caps over a line that is blue while it has the focus. It takes every key, Tab
// and Escape too, so that any key can be part of a shortcut; only key ids are kept.
class KeyCaptureField final : public QWidget {
public:
    explicit KeyCaptureField(KeySet keys = {}, QWidget* parent = nullptr);

    // Called on every key pressed in the field, before the key is added.
    void onKeyPressed(std::function<void()> callback) { m_keyPressed = std::move(callback); }
    // Called on a click, once the set is empty again.
    void onClicked(std::function<void()> callback) { m_clicked = std::move(callback); }

    const KeySet& keys() const { return m_keys; }
    void clear();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeySet m_keys;
    std::function<void()> m_keyPressed;
    std::function<void()> m_clicked;
};

}  // namespace app
