#pragma once

#include <X11/keysym.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace app::testing_window {

// A physical key as X reports it: its key code in the usual PC keymap and its first symbol.
struct XKey {
    int keycode;
    unsigned long keysym;
};

inline constexpr XKey controlLeftKey{37, XK_Control_L};
inline constexpr XKey controlRightKey{105, XK_Control_R};
inline constexpr XKey shiftLeftKey{50, XK_Shift_L};
inline constexpr XKey shiftRightKey{62, XK_Shift_R};
inline constexpr XKey altLeftKey{64, XK_Alt_L};
inline constexpr XKey altRightKey{108, XK_Alt_R};
inline constexpr XKey metaLeftKey{133, XK_Super_L};
inline constexpr XKey metaRightKey{134, XK_Super_R};
inline constexpr XKey f1Key{67, XK_F1};
inline constexpr XKey f2Key{68, XK_F2};
inline constexpr XKey tabKey{23, XK_Tab};
inline constexpr XKey escapeKey{9, XK_Escape};
inline constexpr XKey returnKey{36, XK_Return};
inline constexpr XKey aKey{38, XK_a};
inline constexpr XKey iKey{31, XK_i};
inline constexpr XKey lKey{46, XK_l};
inline constexpr XKey sKey{39, XK_s};

// The key of a digit on the main rows: 1 is key code 10, 0 is 19.
inline constexpr XKey digitKey(int digit) {
    return {digit == 0 ? 19 : 9 + digit, static_cast<unsigned long>(XK_0 + digit)};
}

// A key event as the window system delivers it to the widget that has the focus.
inline void sendKey(QWidget* widget, QEvent::Type type, XKey key, bool autoRepeat = false) {
    QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, static_cast<quint32>(key.keycode),
                    static_cast<quint32>(key.keysym), 0, QString(), autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}
inline void press(QWidget* widget, XKey key, bool autoRepeat = false) {
    sendKey(widget, QEvent::KeyPress, key, autoRepeat);
}
inline void release(QWidget* widget, XKey key) {
    sendKey(widget, QEvent::KeyRelease, key);
}
inline void tap(QWidget* widget, XKey key) {
    press(widget, key);
    release(widget, key);
}

}  // namespace app::testing_window
