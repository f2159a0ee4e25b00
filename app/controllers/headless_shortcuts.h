#pragma once

#include <memory>

#include "app/controllers/shortcut_handler.h"
#include "app/models/server_state.h"
#include "platform/keyboard_hook/keyboard_hook.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace app {

// The program has no window yet, so it keeps the shortcut dispatcher itself,
// as the window's working view will: one while the server's phase is good
// (when the operator may act), none in every other phase. A new one starts
// with no keys held.
class HeadlessShortcuts final {
public:
    HeadlessShortcuts(state::Container& container, keyboard_hook::KeyboardHook& hook);
    HeadlessShortcuts(const HeadlessShortcuts&) = delete;
    HeadlessShortcuts& operator=(const HeadlessShortcuts&) = delete;

    bool isDispatching() const noexcept { return m_handler != nullptr; }

private:
    void follow(const state::AsyncValue<ServerState>& server);

    state::Container& m_container;
    keyboard_hook::KeyboardHook& m_hook;
    std::unique_ptr<ShortcutHandler> m_handler;
    state::Subscription m_server;
};

}  // namespace app
