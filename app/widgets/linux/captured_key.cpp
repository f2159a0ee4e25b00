#include "app/widgets/captured_key.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "app/utils/windows_virtual_key.h"
#include "platform/keyboard_hook/linux/x11_virtual_key.h"

namespace app {

// On X the event's key code names the physical key; its symbol, read again from the display's
// keymap as the hook reads it, gives the key whatever modifiers are held. Without an X display
// (another windowing system, an offscreen test) the symbol the event carries stands in.
std::optional<KeyId> capturedKeyId(const QKeyEvent& event) {
    const int keycode = static_cast<int>(event.nativeScanCode());
    if (keycode == 0) {
        return std::nullopt;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    const int virtualKey =
        display != nullptr ? keyboard_hook::virtualKeyOfX11Key(display, keycode)
                           : keyboard_hook::virtualKeyFromX11(event.nativeVirtualKey(), keycode);
    return keyIdFromVirtualKey(virtualKey);
}

}  // namespace app
