#include <gtest/gtest.h>

#include "tests/integration/core/core_fixture.h"

namespace app::testing_core {
namespace {

using ordelle::DeviceState;
using Sent = std::vector<std::pair<std::string, std::string>>;

std::pair<std::string, std::string> stateSent(const std::string& id, const std::string& state) {
    return {id, R"({"id":")" + id + R"(","type":"state","body":{"state":")" + state + R"("}})"};
}

// Lights A (inactive), B (live) and C (preview), nothing sent yet.
class TallyLightControllerRules : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        for (const std::string id : {"A", "B", "C"}) {
            connect(id);
        }
        controller().setLive("B", true);
        controller().setPreview("C", true);
        forgetWhatWasSent();
    }

    void expectStates(DeviceState a, DeviceState b, DeviceState c) {
        EXPECT_EQ(stateOf("A"), a);
        EXPECT_EQ(stateOf("B"), b);
        EXPECT_EQ(stateOf("C"), c);
    }
};

TEST_F(TallyLightControllerRules, GoingLiveTakesTheOtherLiveLightOffAirFirst) {
    controller().setLive("A", true);
    expectStates(DeviceState::live, DeviceState::inactive, DeviceState::preview);
    EXPECT_EQ(lights().sent, (Sent{stateSent("B", "inactive"), stateSent("A", "live")}));
}

TEST_F(TallyLightControllerRules, TheCutPutsPreviewLiveAndTheLiveLightInactive) {
    controller().setLive("A", true);
    forgetWhatWasSent();
    controller().findPreviewAndMakeItLive();
    expectStates(DeviceState::inactive, DeviceState::inactive, DeviceState::live);
    EXPECT_EQ(lights().sent, (Sent{stateSent("A", "inactive"), stateSent("C", "live")}));
    EXPECT_TRUE(registry().previewTallyLightIds().empty());

    forgetWhatWasSent();
    controller().findPreviewAndMakeItLive();
    expectStates(DeviceState::inactive, DeviceState::inactive, DeviceState::live);
    EXPECT_TRUE(lights().sent.empty());
}

TEST_F(TallyLightControllerRules, PreviewOfTheLiveLightLeavesNoLightLive) {
    controller().findPreviewAndMakeItLive();
    forgetWhatWasSent();
    controller().setPreview("C", true);
    expectStates(DeviceState::inactive, DeviceState::inactive, DeviceState::preview);
    EXPECT_TRUE(registry().liveTallyLightIds().empty());
    EXPECT_EQ(lights().sent, (Sent{stateSent("C", "preview")}));
}

TEST_F(TallyLightControllerRules, SwitchingOffAndRepeatingCommands) {
    struct Case {
        const char* name;
        void (TallyLightController::*command)(const std::string&, bool);
        std::string id;
        bool on;
        DeviceState a, b, c;
        Sent sent;
    };
    const Case cases[] = {
        {"live button of the live light", &TallyLightController::setLive, "B", false,
         DeviceState::inactive, DeviceState::inactive, DeviceState::preview,
         Sent{stateSent("B", "inactive")}},
        {"preview button of the preview light", &TallyLightController::setPreview, "C", false,
         DeviceState::inactive, DeviceState::live, DeviceState::inactive,
         Sent{stateSent("C", "inactive")}},
        {"preview shortcut pressed again", &TallyLightController::setPreview, "C", true,
         DeviceState::inactive, DeviceState::live, DeviceState::preview,
         Sent{stateSent("C", "preview")}},
        {"live light put on preview", &TallyLightController::setPreview, "B", true,
         DeviceState::inactive, DeviceState::preview, DeviceState::inactive,
         Sent{stateSent("C", "inactive"), stateSent("B", "preview")}},
    };
    for (const Case& c : cases) {
        (controller().*c.command)(c.id, c.on);
        expectStates(c.a, c.b, c.c);
        EXPECT_EQ(lights().sent, c.sent) << c.name;
        // Back to A inactive, B live, C preview for the next case.
        controller().setLive("B", true);
        controller().setPreview("C", true);
        forgetWhatWasSent();
    }
}

// A command for a light that cannot take it changes nothing: the light on air stays on air and
// the one on preview stays on preview, and the operator is told which light it was.
TEST_F(TallyLightControllerRules, AnUnreachableLightIsSkippedWithAToast) {
    receive(R"({"id":"D","type":"handshake","body":{"device_id":"D"}})");
    forgetWhatWasSent();
    controller().setLive("D", true);
    controller().setPreview("D", true);
    EXPECT_EQ(stateOf("D"), DeviceState::connecting);
    EXPECT_EQ(stateOf("B"), DeviceState::live);
    EXPECT_EQ(stateOf("C"), DeviceState::preview);
    EXPECT_TRUE(lights().sent.empty());
    ASSERT_EQ(toasts.shown.size(), 2U);
    EXPECT_EQ(toasts.shown[0].first, "3: text_err_unreachable_device");
    EXPECT_EQ(toasts.shown[0].second, ordelle::ToastType::error);

    forgetWhatWasSent();
    EXPECT_FALSE(controller().checkTallyLightAvailable("D"));
    EXPECT_FALSE(controller().checkTallyLightAvailable("nobody"));
    EXPECT_TRUE(controller().checkTallyLightAvailable("A"));
    EXPECT_EQ(toasts.shown.size(), 2U);
}

TEST_F(TallyLightControllerRules, AGlobalColourReachesEveryAvailableLight) {
    receive(R"({"id":"D","type":"handshake","body":{"device_id":"D"}})");
    controller().setDisconnected("A");
    forgetWhatWasSent();
    container().notifier(globalColorProvider).setColor(0xFF112233, std::nullopt);

    const std::string color = R"("color":{"preview":4294961979,"live":4279312947})";
    EXPECT_EQ(lights().sent, (Sent{{"B", R"({"id":"B","type":"color","body":{)" + color + "}}"},
                                   {"C", R"({"id":"C","type":"color","body":{)" + color + "}}"}}));
    EXPECT_EQ(toasts.shown.size(), 1U);
    EXPECT_EQ(registry().getTallyLight("D")->liveColor(), ordelle::defaultLiveColor);
    EXPECT_EQ(registry().getTallyLight("A")->liveColor(), ordelle::defaultLiveColor);
    EXPECT_EQ(boxes().getGlobalColor().live, 0xFF112233U);
    EXPECT_EQ(boxes().getTallyLightMap().at("B").liveColor(), 0xFF112233U);

    // The disconnected light takes the colour at its next handshake.
    forgetWhatWasSent();
    receive(R"({"id":"A","type":"handshake","body":{"device_id":"A"}})");
    EXPECT_EQ(lights().sent,
              (Sent{{"A", R"({"id":"A","type":"handshake_ack1","body":{"nickname":"0",)" + color +
                              "}}"}}));
}

// A light whose connection ends in the middle of its handshake is disconnected
// like any other, quietly: it must not go on counting as connected. Lights
// that are unknown or disconnected already keep their state and get the toast.
TEST_F(TallyLightControllerRules, AnEndedConnectionDisconnectsAConnectingLightQuietly) {
    receive(R"({"id":"D","type":"handshake","body":{"device_id":"D"}})");
    controller().setDisconnected("B");
    forgetWhatWasSent();
    ASSERT_EQ(controller().numberOfConnectedTallyLights(), 3);

    controller().setDisconnected("D");
    EXPECT_EQ(stateOf("D"), DeviceState::disconnected);
    EXPECT_TRUE(toasts.shown.empty());
    EXPECT_EQ(controller().numberOfConnectedTallyLights(), 2);

    controller().setDisconnected("B");
    controller().setDisconnected("nobody");
    EXPECT_EQ(stateOf("B"), DeviceState::disconnected);
    EXPECT_EQ(toasts.shown.size(), 2U);
    EXPECT_TRUE(lights().sent.empty());

    // The operator still cannot command a light that is connecting.
    receive(R"({"id":"E","type":"handshake","body":{"device_id":"E"}})");
    forgetWhatWasSent();
    controller().setPreview("E", true);
    EXPECT_EQ(stateOf("E"), DeviceState::connecting);
    EXPECT_EQ(toasts.shown.size(), 1U);

    forgetWhatWasSent();
    controller().makeAllTallyLightsDisconnected();
    EXPECT_EQ(controller().numberOfConnectedTallyLights(), 0);
    EXPECT_EQ(controller().getAllTallyLightCount(), 5);
    EXPECT_TRUE(lights().sent.empty());
}

}  // namespace
}  // namespace app::testing_core
