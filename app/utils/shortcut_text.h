#pragma once

#include <string>
#include <string_view>

#include "app/models/shortcut_maps.h"

namespace app {

// The stored form of the shortcut maps: a JSON object with one member per
// light, in order, each an object with "previews" (the light's preview key
// sets, each an array of key ids; only when it has one) and "live" (the key
// ids of its live key set; only when it has one). For example
// {"A1":{"previews":[[97],[98]]}}. Compact JSON.
std::string shortcutsToText(const ShortcutsByLight& shortcuts);

// Reads that form back. Each preview key set maps to a preview intent of its
// light, then a non-empty live key set to the live intent, which replaces an
// equal preview key set. Fails with box_store::BoxTypeError when the text is
// not JSON of that shape.
ShortcutsByLight shortcutsFromText(std::string_view text);

}  // namespace app
