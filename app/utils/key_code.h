#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/models/key_set.h"
#include "app/utils/key_code_list.h"

namespace app {

// A key the program knows by name. The value of each is its key id, so a key
// code and the id that storage and the keyboard hook carry are one number.
enum class KeyCode : KeyId {
#define APP_KEY_CODE_ENUMERATOR(name, id) name = (id),
    APP_KEY_CODES(APP_KEY_CODE_ENUMERATOR)
#undef APP_KEY_CODE_ENUMERATOR
};

constexpr KeyId logicalKey(KeyCode code) noexcept {
    return static_cast<KeyId>(code);
}

// The key code with this id; none for an id the program has no name for.
std::optional<KeyCode> fromLogicalKey(KeyId key) noexcept;

// The enumerator's own name, "numpadDivide" for KeyCode::numpadDivide.
std::string_view keyCodeName(KeyCode code) noexcept;

// Every key code, each once.
std::span<const KeyCode> allKeyCodes() noexcept;

}  // namespace app
