#pragma once

#include <functional>
#include <string>

#include "app/models/shortcut_maps.h"
#include "ordelle/utils/ordered_map.h"

namespace app {

// What the keyboard does to one light: put it on preview, or make the cut.
// The light's id is bound when the record is made; the dispatcher only calls.
struct KeyboardHookActions {
    std::function<void()> preview;
    std::function<void()> live;
};

// The shortcut state of one active light: what each of its key sets does,
// and the actions those key sets run.
struct LightShortcutRecord {
    LightShortcutMap shortcuts;
    KeyboardHookActions keyboardHook;
};

// The records of the active lights, by light id, in the order they were added.
using ShortcutState = ordelle::OrderedMap<std::string, LightShortcutRecord>;

// For the state container's observer: each light's key sets and what they do;
// the actions are code and are not shown.
std::string toString(const ShortcutState& state);

}  // namespace app
