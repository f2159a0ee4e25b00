#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/plugin_host/binary_messenger.h"
#include "platform/plugin_host/plugin_host_c_api.h"

namespace plugin_host {

// What a plug-in hands its registrar to be kept alive.
class Plugin {
public:
    virtual ~Plugin() = default;
};

// A plug-in's view of the registrar that the host handed it: the messenger,
// and the plug-in objects that live as long as the registrar.
class PluginRegistrar final {
public:
    explicit PluginRegistrar(PluginHostRegistrarRef registrar)
        : m_messenger(PluginHostRegistrarGetMessenger(registrar)) {}
    PluginRegistrar(const PluginRegistrar&) = delete;
    PluginRegistrar& operator=(const PluginRegistrar&) = delete;

    BinaryMessenger* messenger() { return &m_messenger; }
    void addPlugin(std::unique_ptr<Plugin> plugin) { m_plugins.push_back(std::move(plugin)); }

private:
    // Declared first, so that the plug-ins go before their handlers leave the host.
    BinaryMessenger m_messenger;
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

// The registrar objects of one plug-in library, one per host handle: made on
// the first request and dropped when the host destroys the registrar.
class PluginRegistrarManager final {
public:
    static PluginRegistrarManager& instance();

    PluginRegistrar* registrarFor(PluginHostRegistrarRef registrar);

private:
    PluginRegistrarManager() = default;
    static void onRegistrarDestroyed(PluginHostRegistrarRef registrar);

    std::map<PluginHostRegistrarRef, std::unique_ptr<PluginRegistrar>> m_registrars;
};

}  // namespace plugin_host
