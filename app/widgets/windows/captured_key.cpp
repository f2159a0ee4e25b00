#include "app/widgets/captured_key.h"

#include <QKeyEvent>

#include "app/utils/sided_virtual_key.h"
#include "app/utils/windows_virtual_key.h"

namespace app {

// A window's key message names the key by its virtual-key code, as the hook does, but Shift,
// Ctrl and Alt without their side: the scan code tells it.
std::optional<KeyId> capturedKeyId(const QKeyEvent& event) {
    const int virtualKey = static_cast<int>(event.nativeVirtualKey());
    if (virtualKey == 0) {
        return std::nullopt;
    }
    return keyIdFromVirtualKey(sidedVirtualKey(virtualKey, event.nativeScanCode()));
}

}  // namespace app
