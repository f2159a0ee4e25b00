#pragma once

#include <string>
#include <variant>

namespace app {

// A key set that puts one light on preview.
struct PreviewIntent {
    std::string id;

    friend bool operator==(const PreviewIntent&, const PreviewIntent&) = default;
};

// The key set that takes the light on preview live (a cut).
struct LiveIntent {
    friend bool operator==(const LiveIntent&, const LiveIntent&) = default;
};

// What a shortcut key set does.
using ShortcutIntent = std::variant<PreviewIntent, LiveIntent>;

}  // namespace app
