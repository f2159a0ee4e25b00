#include "app/utils/key_code.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

struct NamedKeyCode {
    KeyCode code;
    std::string_view name;
};

// Sorted by id, so that an id is found by binary search and two keys sharing
// an id sit side by side, where the check below catches them.
constexpr auto kKeyCodesById = [] {
    auto keys = std::to_array<NamedKeyCode>({
#define APP_KEY_CODE_ENTRY(name, id) {KeyCode::name, #name},
        APP_KEY_CODES(APP_KEY_CODE_ENTRY)
#undef APP_KEY_CODE_ENTRY
    });
    std::ranges::sort(keys, {}, &NamedKeyCode::code);
    return keys;
}();

static_assert(std::ranges::adjacent_find(kKeyCodesById, {}, &NamedKeyCode::code) ==
                  kKeyCodesById.end(),
              "two key codes share a key id");

constexpr auto kAllKeyCodes = [] {
    std::array<KeyCode, kKeyCodesById.size()> codes{};
    std::ranges::transform(kKeyCodesById, codes.begin(), &NamedKeyCode::code);
    return codes;
}();

const NamedKeyCode* findById(KeyId key) noexcept {
    const auto found = std::ranges::lower_bound(
        kKeyCodesById, key, {}, [](const NamedKeyCode& entry) { return logicalKey(entry.code); });
    if (found == kKeyCodesById.end() || logicalKey(found->code) != key) {
        return nullptr;
    }
    return &*found;
}

}  // namespace

std::optional<KeyCode> fromLogicalKey(KeyId key) noexcept {
    const NamedKeyCode* found = findById(key);
    return found != nullptr ? std::optional<KeyCode>(found->code) : std::nullopt;
}

std::string_view keyCodeName(KeyCode code) noexcept {
    // Only a value cast from an id outside the list misses; it has no name.
    const NamedKeyCode* found = findById(logicalKey(code));
    return found != nullptr ? found->name : std::string_view();
}

std::span<const KeyCode> allKeyCodes() noexcept {
    return kAllKeyCodes;
}

}  // namespace app
