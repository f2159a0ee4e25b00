#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The first character of a text that cannot reach the lights, or none when all of it can. A
// light's messages are written in its code page: a character outside it could be kept by the
// server but never sent. A control character fits the code page, but no light can show it, and
// in a name it would break the lines of the operator's window and log. The operator's rename and
// every id and nickname that a peer gives are checked by this one rule.
std::optional<std::string> firstUnsendableCharacter(std::string_view text);

// The text with each character that cannot reach the lights replaced by a question mark.
std::string sendableText(std::string_view text);

}  // namespace app
