#pragma once

#include "app/models/key_set.h"

namespace app {

// Whether the key counts as a modifier: the Control, Shift, Alt and Meta keys
// of either side, Fn and Caps Lock. It only decides where the key is shown in
// a row of key caps; no shortcut has to contain one.
bool isSupportedModifier(KeyId key) noexcept;

}  // namespace app
