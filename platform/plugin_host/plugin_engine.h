#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/plugin_host/loaded_library.h"
#include "platform/plugin_host/plugin_host_c_api.h"

namespace plugin_host {

// A native plug-in as the program knows it: its name for the diagnostics, the
// library that holds it and the C function that the library exports to be
// registered.
struct NativePlugin {
    std::string name;
    std::string libraryPath;
    std::string registerFunction;
};

using BinaryBytes = std::vector<std::uint8_t>;

// The host side of the plug-ins: one messenger shared by all of them, one
// registrar per plug-in, and the libraries they live in. Plug-ins stay
// registered until the engine goes; then each registrar is destroyed (its
// plug-in objects with it) before any library is unloaded, so that no code of
// a plug-in runs after its library has gone. Everything happens on the thread
// that owns the engine. Nothing is thrown out of it: a program and its
// plug-ins may each carry their own copy of the C++ run-time library.
class PLUGIN_HOST_EXPORT PluginEngine final {
public:
    PluginEngine();
    ~PluginEngine();
    PluginEngine(const PluginEngine&) = delete;
    PluginEngine& operator=(const PluginEngine&) = delete;

    // Loads the plug-in's library and registers it; the reason, in the
    // system's words, when the library or its function could not be loaded.
    std::optional<std::string> load(const NativePlugin& plugin);

    // Registers a plug-in whose registration function is already at hand.
    void registerPlugin(PluginHostRegisterFunction registerFunction);

    // Delivers a message to the handler of the channel. The reply is empty
    // when no handler is set, and when the handler fails or leaves the
    // message unanswered by the time it returns.
    BinaryBytes send(const std::string& channel, const BinaryBytes& message);

private:
    std::vector<LoadedLibrary> m_libraries;
    std::unique_ptr<PluginHostMessenger> m_messenger;
    std::vector<std::unique_ptr<PluginHostRegistrar>> m_registrars;
};

}  // namespace plugin_host
