// A plug-in library for the host's tests: the channel "echo" answers every
// method with its arguments, and "fail" with an error.
#include "platform/plugin_host/method_channel.h"
#include "platform/plugin_host/plugin_registrar.h"

extern "C" __attribute__((visibility("default"))) void EchoPluginRegisterWithRegistrar(
    PluginHostRegistrarRef registrar) {
    plugin_host::PluginRegistrar* const client =
        plugin_host::PluginRegistrarManager::instance().registrarFor(registrar);
    plugin_host::MethodChannel(client->messenger(), "echo")
        .setMethodCallHandler([](const plugin_host::MethodCall& call,
                                 std::unique_ptr<plugin_host::MethodResult> result) {
            if (call.method == "fail") {
                result->error("failed", "as asked", call.arguments);
            } else {
                result->success(call.arguments);
            }
        });
}
