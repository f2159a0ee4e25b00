#include "platform/plugin_host/plugin_registrar.h"

namespace plugin_host {

PluginRegistrarManager& PluginRegistrarManager::instance() {
    static PluginRegistrarManager manager;
    return manager;
}

PluginRegistrar* PluginRegistrarManager::registrarFor(PluginHostRegistrarRef registrar) {
    auto found = m_registrars.find(registrar);
    if (found == m_registrars.end()) {
        found = m_registrars.emplace(registrar, std::make_unique<PluginRegistrar>(registrar)).first;
        PluginHostRegistrarSetDestructionHandler(registrar, onRegistrarDestroyed);
    }
    return found->second.get();
}

void PluginRegistrarManager::onRegistrarDestroyed(PluginHostRegistrarRef registrar) {
    instance().m_registrars.erase(registrar);
}

}  // namespace plugin_host
