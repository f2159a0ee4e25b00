#pragma once

#include <span>

#include "app/models/key_set.h"

namespace app {

// One Windows virtual-key code and the key it stands for.
struct VirtualKeyMapping {
    int virtualKey;
    KeyId key;
};

// The listed codes, once each, in increasing order.
std::span<const VirtualKeyMapping> windowsVirtualKeyTable() noexcept;

// The key id of a virtual-key code, as the keyboard hook and the shortcut
// dialogs report keys. Left and right modifiers keep their side; a code the
// table does not list becomes 0x1600000000 plus the code.
KeyId keyIdFromVirtualKey(int code) noexcept;

}  // namespace app
