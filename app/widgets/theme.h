#pragma once

#include <QColor>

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
inline QColor secondaryText() {
    return QColor(0xFF757575);
}

}  // namespace app::theme
