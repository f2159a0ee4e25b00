#pragma once

#include <memory>

#include "platform/plugin_host/method_channel.h"
#include "platform/plugin_host/plugin_registrar.h"

namespace ordelle {

// The program's own plug-in: the channel "ordelle", whose one method
// "getPlatformVersion" names the Windows version that the program runs on.
class Ordelle final : public plugin_host::Plugin {
public:
    static void RegisterWithRegistrar(plugin_host::PluginRegistrar* registrar);

    Ordelle() = default;
    Ordelle(const Ordelle&) = delete;
    Ordelle& operator=(const Ordelle&) = delete;

    // Answers every call at once: the version's name for "getPlatformVersion",
    // not implemented for any other method.
    void HandleMethodCall(const plugin_host::MethodCall& methodCall,
                          std::unique_ptr<plugin_host::MethodResult> result);
};

}  // namespace ordelle
