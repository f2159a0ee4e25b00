#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

// The operator's text for a translation key, in the current language. Every
// text the operator sees goes through here; the texts themselves come from
// the translators installed in the application (QCoreApplication). While
// none is installed, as today, a key stands for itself.
std::string tr(std::string_view key);

// The same, with %1, %2, ... replaced by the arguments in order.
std::string tr(std::string_view key, std::initializer_list<std::string_view> arguments);

// The text with %1, %2, ... replaced by the arguments, in one pass (an argument that holds "%2"
// stays as it is). An argument that the text has no marker for is added at the end after a
// space: a key without its translation, or a translation that forgot a marker, still shows every
// argument, such as the number in "the limit of 4 lights is reached".
std::string withArguments(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace app
