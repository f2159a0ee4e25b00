#include "platform/plugin_host/plugin_engine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/plugin_host/method_channel.h"
#include "platform/plugin_host/plugin_registrar.h"

namespace plugin_host {
namespace {

MethodResponse call(PluginEngine& engine, const std::string& channel, const std::string& method,
                    const EncodableValue& arguments = EncodableValue()) {
    return decodeResponse(engine.send(channel, encodeMethodCall({method, arguments})));
}

// What the plug-ins below did, for the tests to read.
std::vector<std::string> events;

// Registers the channel "counter" and counts the calls it answers; the
// channel object goes when the registration returns.
class CountingPlugin final : public Plugin {
public:
    ~CountingPlugin() override { events.push_back("plugin destroyed"); }

    static void registerWithRegistrar(PluginHostRegistrarRef handle) {
        PluginRegistrar* const registrar = PluginRegistrarManager::instance().registrarFor(handle);
        events.push_back(registrar == PluginRegistrarManager::instance().registrarFor(handle)
                             ? "one registrar per handle"
                             : "two registrars for one handle");
        auto plugin = std::make_unique<CountingPlugin>();
        MethodChannel(registrar->messenger(), "counter")
            .setMethodCallHandler([plugin = plugin.get()](const MethodCall& methodCall,
                                                          std::unique_ptr<MethodResult> result) {
                if (methodCall.method == "count") {
                    result->success(EncodableValue(++plugin->m_calls));
                } else if (methodCall.method == "throw") {
                    throw std::runtime_error("a plug-in's fault");
                } else if (methodCall.method == "answerTwice") {
                    result->success();
                    result->success();
                } else if (methodCall.method != "ignore") {
                    result->notImplemented();
                }
            });
        registrar->addPlugin(std::move(plugin));
    }

private:
    std::int32_t m_calls = 0;
};

class PluginEngineTest : public testing::Test {
protected:
    void SetUp() override { events.clear(); }
};

TEST_F(PluginEngineTest, AnswersThroughTheChannelAfterTheChannelObjectIsGone) {
    PluginEngine engine;
    engine.registerPlugin(CountingPlugin::registerWithRegistrar);
    EXPECT_EQ(call(engine, "counter", "count"), MethodResponse(MethodSuccess{EncodableValue(1)}));
    EXPECT_EQ(call(engine, "counter", "count"), MethodResponse(MethodSuccess{EncodableValue(2)}));
    EXPECT_EQ(events, std::vector<std::string>{"one registrar per handle"});
}

TEST_F(PluginEngineTest, GivesTheNotImplementedAnswerWhereNobodyAnswers) {
    PluginEngine engine;
    engine.registerPlugin(CountingPlugin::registerWithRegistrar);
    const struct {
        const char* channel;
        const char* method;
    } cases[] = {
        {"counter", "Count"},   // a method of another name
        {"counter", "ignore"},  // a handler that leaves the call unanswered
        {"counter", "throw"},   // a handler that throws
        {"other", "count"},     // a channel that no plug-in set
    };
    for (const auto& unanswered : cases) {
        EXPECT_EQ(call(engine, unanswered.channel, unanswered.method),
                  MethodResponse(MethodNotImplemented{}))
            << unanswered.channel << " " << unanswered.method;
    }
}

TEST_F(PluginEngineTest, KeepsTheFirstOfTwoAnswers) {
    PluginEngine engine;
    engine.registerPlugin(CountingPlugin::registerWithRegistrar);
    EXPECT_EQ(call(engine, "counter", "answerTwice"), MethodResponse(MethodSuccess{}));
}

TEST_F(PluginEngineTest, AnswersBytesThatAreNoMethodCallAsNotImplemented) {
    PluginEngine engine;
    engine.registerPlugin(CountingPlugin::registerWithRegistrar);
    EXPECT_TRUE(engine.send("counter", {3, 1}).empty());
}

TEST_F(PluginEngineTest, DestroysThePluginWithTheEngineAndDropsItsRegistrar) {
    {
        PluginEngine engine;
        engine.registerPlugin(CountingPlugin::registerWithRegistrar);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"one registrar per handle", "plugin destroyed"}));
    // A new engine's handle may have the old one's address: it gets a new registrar, not the
    // old one with its channel.
    PluginEngine engine;
    engine.registerPlugin(CountingPlugin::registerWithRegistrar);
    EXPECT_EQ(call(engine, "counter", "count"), MethodResponse(MethodSuccess{EncodableValue(1)}));
}

TEST_F(PluginEngineTest, LoadsAPluginLibraryAndCallsItsRegistration) {
    PluginEngine engine;
    EXPECT_EQ(engine.load({"echo", ECHO_PLUGIN_LIBRARY, "EchoPluginRegisterWithRegistrar"}),
              std::nullopt);
    const EncodableValue arguments(EncodableList{EncodableValue(std::string("x"))});
    EXPECT_EQ(call(engine, "echo", "any", arguments), MethodResponse(MethodSuccess{arguments}));
    EXPECT_EQ(call(engine, "echo", "fail", arguments),
              MethodResponse(MethodError{"failed", "as asked", arguments}));
}

TEST_F(PluginEngineTest, ReportsALibraryThatCannotBeLoadedAndGoesOn) {
    PluginEngine engine;
    const std::optional<std::string> missing =
        engine.load({"missing", "/nonexistent/missing_plugin.so", "Register"});
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find("missing_plugin.so"), std::string::npos) << *missing;

    const std::optional<std::string> wrongFunction =
        engine.load({"echo", ECHO_PLUGIN_LIBRARY, "NoSuchRegistration"});
    ASSERT_TRUE(wrongFunction.has_value());
    EXPECT_NE(wrongFunction->find("NoSuchRegistration"), std::string::npos) << *wrongFunction;

    engine.registerPlugin(CountingPlugin::registerWithRegistrar);
    EXPECT_EQ(call(engine, "counter", "count"), MethodResponse(MethodSuccess{EncodableValue(1)}));
}

}  // namespace
}  // namespace plugin_host
