#pragma once

#include <string>

#include "app/models/key_set.h"
#include "app/models/shortcut_intent.h"
#include "ordelle/utils/ordered_map.h"

namespace app {

// What each key set of one light does. A key set equal to one already there
// replaces its intent and keeps its place.
using LightShortcutMap = ordelle::OrderedMap<KeySet, ShortcutIntent>;

// The shortcut maps of the lights, by light id, in the order the lights came.
using ShortcutsByLight = ordelle::OrderedMap<std::string, LightShortcutMap>;

}  // namespace app
