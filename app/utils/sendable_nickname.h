#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The first character of a nickname that cannot reach the lights, or none when all of it can.
// A light's messages are written in its code page; a nickname with a character outside it could
// be kept by the server but never sent, so the operator is told which character stands in the
// way before the light is renamed.
std::optional<std::string> firstUnsendableCharacter(std::string_view nickname);

}  // namespace app
