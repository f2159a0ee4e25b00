#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace app::theme {

// The light colour scheme of the window; the system's dark mode is not followed, so that the
// lights' colours read the same on every operator's machine.
inline QColor primary() {
    return QColor(0xFF2196F3);
}
inline QColor panelBackground() {
    return QColor::fromRgba(0x0F000000);
}
inline QColor hostUp() {
    return QColor(0xFF4CAF50);
}
inline QColor hostDown() {
    return QColor(0xFFF44336);
}
// A connection that is being made, or waits for its peer's first word.
inline QColor waiting() {
    return QColor(0xFFFFA000);
}
inline QColor secondaryText() {
    return QColor(0xFF757575);
}
// Behind notices that stay on the window until what they say is settled.
inline QColor noticeBackground() {
    return QColor(0xFFFFE082);
}
// The colour of the error lines under the fields of dialogs.
inline QColor errorText() {
    return QColor(0xFFD32F2F);
}

// Dialogs stand on a white surface over the window's grey.
inline void paintSurface(QWidget& dialog) {
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
}

}  // namespace app::theme
