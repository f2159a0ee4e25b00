#include "app/utils/native_plugins.h"

#include <gtest/gtest.h>

#include "platform/plugin_host/method_codec.h"
#include "tests/support/captured_messages.h"

namespace app {
namespace {

TEST(NativePlugins, AFailedLoadWritesOneLineNamingThePluginAndStartUpGoesOn) {
    testing_support::CapturedMessages messages;
    plugin_host::PluginEngine engine;
    registerNativePlugins(
        engine, {{"ordelle_plugin", "/nonexistent/ordelle_plugin.so", "Register"},
                 {"echo_plugin", ECHO_PLUGIN_LIBRARY, "EchoPluginRegisterWithRegistrar"}});

    ASSERT_EQ(messages.lines().size(), 1) << messages.lines().join('\n').toStdString();
    EXPECT_TRUE(messages.lines().front().startsWith("plug-in ordelle_plugin not loaded: "));
    EXPECT_TRUE(messages.lines().front().contains("/nonexistent/ordelle_plugin.so"));
    // The plug-in after the failed one is registered all the same.
    const plugin_host::EncodableValue arguments(true);
    EXPECT_EQ(plugin_host::decodeResponse(
                  engine.send("echo", plugin_host::encodeMethodCall({"ping", arguments}))),
              plugin_host::MethodResponse(plugin_host::MethodSuccess{arguments}));
}

}  // namespace
}  // namespace app
