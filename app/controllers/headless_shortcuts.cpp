#include "app/controllers/headless_shortcuts.h"

#include "app/providers/server_provider.h"

namespace app {

HeadlessShortcuts::HeadlessShortcuts(state::Container& container, keyboard_hook::KeyboardHook& hook)
    : m_container(container), m_hook(hook) {
    follow(container.read(serverProvider));
    m_server = container.watch(
        serverProvider, [this](const state::AsyncValue<ServerState>& next) { follow(next); });
}

void HeadlessShortcuts::follow(const state::AsyncValue<ServerState>& server) {
    const bool good = server.hasValue() && server.value().networkState() == NetworkState::good;
    if (good && m_handler == nullptr) {
        m_handler = std::make_unique<ShortcutHandler>(m_container, m_hook);
    } else if (!good) {
        m_handler.reset();
    }
}

}  // namespace app
