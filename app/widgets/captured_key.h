#pragma once

#include <optional>

#include "app/models/key_set.h"

class QKeyEvent;

namespace app {

// The key id of a key pressed in one of the program's own windows: the id the system-wide
// keyboard hook gives the same physical key, read from what the system says of the key (its
// key code or virtual-key and scan code), never from the character it types. So Shift+1 is
// the key 1, and left and right modifiers keep their side. None for an event that no real key
// stands behind.
std::optional<KeyId> capturedKeyId(const QKeyEvent& event);

}  // namespace app
