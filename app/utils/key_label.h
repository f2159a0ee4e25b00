#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/utils/key_code.h"

namespace app {

// A key shown by a sign or a character of its own rather than by its name.
struct KnownKeyLabel {
    KeyCode code;
    std::string_view label;
};

// The keys with a label of their own, each once.
std::span<const KnownKeyLabel> knownKeyLabels() noexcept;

// How a key is shown to the operator (UTF-8): its own label if it has one,
// otherwise its display name ("Numpad Divide", "F13").
std::string keyLabel(KeyCode code);

}  // namespace app
