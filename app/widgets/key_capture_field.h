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
    Q_OBJECT

public:
    explicit KeyCaptureField(KeySet keys = {}, QWidget* parent = nullptr);

    const KeySet& keys() const { return m_keys; }
    void clear();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // Every key pressed in the field, before the key is added.
    void keyPressed();
    // A click, once the set is empty again.
    void clicked();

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
};

}  // namespace app
