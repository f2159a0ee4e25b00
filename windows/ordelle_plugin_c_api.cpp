#include "windows/ordelle_plugin_c_api.h"

#include "platform/plugin_host/plugin_registrar.h"
#include "windows/ordelle_plugin.h"

void OrdelleCApiRegisterWithRegistrar(PluginHostRegistrarRef registrar) {
    ordelle::Ordelle::RegisterWithRegistrar(
        plugin_host::PluginRegistrarManager::instance().registrarFor(registrar));
}
