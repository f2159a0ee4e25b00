#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/models/key_set.h"

namespace app {

// One light's shortcuts as the screens show them: its live key set (none
// when it has no live entry) and its preview key sets (none when it has none).
struct LightShortcuts {
    std::optional<KeySet> live = std::nullopt;
    std::optional<std::vector<KeySet>> previews = std::nullopt;

    friend bool operator==(const LightShortcuts&, const LightShortcuts&) = default;
};

// The other lights that already use a key set that was about to be given:
// one for a clash with the new live key set, one for a clash with a new
// preview key set. Both empty when nothing clashes.
struct DuplicateCheck {
    std::optional<std::string> liveDuplicatedId = std::nullopt;
    std::optional<std::string> previewDuplicatedId = std::nullopt;

    friend bool operator==(const DuplicateCheck&, const DuplicateCheck&) = default;
};

}  // namespace app
