#pragma once

#include <string>

#include "app/utils/key_code.h"

namespace app {

// The key's name made readable: the key code name cut into capitalised words,
// "Numpad Divide", "Game Button 1", "Lang 1"; function keys whole, "F13".
std::string keyDisplayName(KeyCode code);

}  // namespace app
