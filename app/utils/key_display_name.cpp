#include "app/utils/key_display_name.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {
namespace {

// Key code names are plain ASCII; these avoid the locale of <cctype>.
constexpr bool isUpper(char c) {
    return 'A' <= c && c <= 'Z';
}
constexpr bool isLower(char c) {
    return 'a' <= c && c <= 'z';
}
constexpr bool isDigit(char c) {
    return '0' <= c && c <= '9';
}
constexpr bool isLetter(char c) {
    return isUpper(c) || isLower(c);
}
constexpr char toUpper(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

struct DisplayNameException {
    KeyCode code;
    std::string_view name;
};

// These names carry "Key" only because `super`, `new` and `delete` are
// reserved words; the operator sees the key's own word.
constexpr auto kExceptions = std::to_array<DisplayNameException>({
    {KeyCode::superKey, "Super"},
    {KeyCode::newKey, "New"},
    {KeyCode::deleteKey, "Delete"},
});

bool isFunctionKeyName(std::string_view name) {
    return name.size() > 1 && name.front() == 'f' && std::ranges::all_of(name.substr(1), isDigit);
}

// A word starts at each capital letter and at a digit that follows a letter.
std::string cutIntoWords(std::string_view name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool startsWord = i == 0 || isUpper(c) || (isDigit(c) && isLetter(name[i - 1]));
        if (startsWord && i > 0) {
            words += ' ';
        }
        words += startsWord ? toUpper(c) : c;
    }
    return words;
}

}  // namespace

std::string keyDisplayName(KeyCode code) {
    const auto exception = std::ranges::find(kExceptions, code, &DisplayNameException::code);
    if (exception != kExceptions.end()) {
        return std::string(exception->name);
    }
    const std::string_view name = keyCodeName(code);
    if (isFunctionKeyName(name)) {
        // Written whole: cut between letter and digit, "f13" would read "F 13".
        return 'F' + std::string(name.substr(1));
    }
    return cutIntoWords(name);
}

}  // namespace app
