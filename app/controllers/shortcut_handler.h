#pragma once

#include <functional>
#include <unordered_map>

#include "app/models/key_set.h"
#include "app/models/light_shortcut_record.h"
#include "platform/keyboard_hook/keyboard_hook.h"
#include "platform/state/container.h"

namespace app {

class Shortcut;

// Fires the shortcuts from the keyboard of the whole system. It keeps the
// keys held now and, on each press, runs the action bound to exactly that set
// of keys (a light's preview, or the cut), once per press: so again on each
// auto-repeat while the keys stay held. Nothing fires while a dialog takes
// typed input, nor while the server's own window types into one of its
// controls (the window tells, as it alone knows its controls). It listens to the hook from its
// making to its end, and its bindings follow the shortcut state. Key events are matched and
// forgotten: none is written anywhere.
class ShortcutHandler final {
public:
    ShortcutHandler(
        state::Container& container, keyboard_hook::KeyboardHook& hook,
        std::function<bool()> windowTypesIntoControl = [] { return false; });
    ShortcutHandler(const ShortcutHandler&) = delete;
    ShortcutHandler& operator=(const ShortcutHandler&) = delete;

private:
    void rebuildBindings(const ShortcutState& shortcuts);
    void handle(const keyboard_hook::KeyEvent& event);

    Shortcut& m_shortcut;
    std::function<bool()> m_windowTypesIntoControl;
    std::unordered_map<KeySet, std::function<void()>, KeySetHash> m_bindings;
    KeySet m_pressedKeys;
    state::Subscription m_shortcutState;
    // Last, so that it ends first.
    keyboard_hook::Listening m_keyboardHook;
};

}  // namespace app
