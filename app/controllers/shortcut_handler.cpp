#include "app/controllers/shortcut_handler.h"

#include <utility>
#include <variant>

#include "app/providers/shortcut_provider.h"
#include "app/utils/windows_virtual_key.h"
#include "platform/error_hook/uncaught_error_hook.h"

namespace app {

ShortcutHandler::ShortcutHandler(state::Container& container, keyboard_hook::KeyboardHook& hook,
                                 std::function<bool()> windowTypesIntoControl)
    : m_shortcut(container.notifier(shortcutProvider)),
      m_windowTypesIntoControl(std::move(windowTypesIntoControl)) {
    rebuildBindings(m_shortcut.state());
    m_shortcutState = container.watch(shortcutProvider,
                                      [this](const ShortcutState& next) { rebuildBindings(next); });
    m_keyboardHook = hook.listen([this](const keyboard_hook::KeyEvent& event) {
        errors::runGuarded([&] { handle(event); });
    });
}

// Every light's live entry carries the same key set and the same cut, so it
// ends up bound once.
void ShortcutHandler::rebuildBindings(const ShortcutState& shortcuts) {
    m_bindings.clear();
    for (const auto& [id, record] : shortcuts) {
        for (const auto& [keys, intent] : record.shortcuts) {
            m_bindings.insert_or_assign(keys, std::holds_alternative<LiveIntent>(intent)
                                                  ? record.keyboardHook.live
                                                  : record.keyboardHook.preview);
        }
    }
}

void ShortcutHandler::handle(const keyboard_hook::KeyEvent& event) {
    const KeyId key = keyIdFromVirtualKey(event.virtualKey);
    if (event.isRelease()) {
        m_pressedKeys.erase(key);
        return;
    }
    m_pressedKeys.insert(key);
    const auto binding = m_bindings.find(m_pressedKeys);
    if (binding == m_bindings.end() || m_shortcut.isEditing() || m_windowTypesIntoControl()) {
        return;
    }
    // A copy: the action may change the shortcut state, and with it the bindings.
    const std::function<void()> action = binding->second;
    action();
}

}  // namespace app
