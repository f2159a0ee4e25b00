#include "platform/keyboard_hook/windows/windows_keyboard_hook.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include "platform/error_hook/uncaught_error_hook.h"

Q_LOGGING_CATEGORY(lcKeyboardHook, "tally.keyboardHook")

namespace keyboard_hook {

WindowsKeyboardHook::WindowsKeyboardHook()
    : m_hook([this](const KeyEvent& event) {
          QMetaObject::invokeMethod(&m_loop, errors::guarded([this, event] { deliver(event); }),
                                    Qt::QueuedConnection);
      }) {}

bool WindowsKeyboardHook::initialize() {
    if (!m_hook.start()) {
        qCDebug(lcKeyboardHook) << "Windows refused the low-level keyboard hook: shortcuts act "
                                   "only on keys that reach the server's window.";
        return false;
    }
    return true;
}

}  // namespace keyboard_hook
