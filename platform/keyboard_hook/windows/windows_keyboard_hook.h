#pragma once

#include <QObject>

#include "platform/keyboard_hook/keyboard_hook.h"
#include "platform/keyboard_hook/windows/low_level_keyboard_hook.h"

namespace keyboard_hook {

// Brings the events of the low-level hook's thread to the event loop: each
// one as a queued call, so that they arrive one at a time and in order, and
// the hook's thread touches nothing else.
class WindowsKeyboardHook final : public KeyboardHook {
public:
    WindowsKeyboardHook();

    bool initialize() override;

private:
    // Pending calls go with it; declared first, so it goes after the hook's thread.
    QObject m_loop;
    LowLevelKeyboardHook m_hook;
};

}  // namespace keyboard_hook
