#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/core/core_fixture.h"

namespace app::testing_core {
namespace {

using ordelle::DeviceState;

class RegistryRoom : public CoreFixture {
protected:
    std::string handshakeOf(const std::string& id) {
        return R"({"id":")" + id + R"(","type":"handshake","body":{"device_id":")" + id + R"("}})";
    }
    // A peer that hand-shakes under the id and goes without confirming.
    void handshakeAndGo(const std::string& id) {
        receive(handshakeOf(id));
        controller().setDisconnected(id);
    }
    // The registry full of stored lights L0, L1, ... in the given state, as after a restart.
    void fillWithStoredLights(DeviceState deviceState) {
        TallyLightMap stored;
        for (int index = 0; index < TallyLights::maxTallyLights; ++index) {
            const std::string id = "L" + std::to_string(index);
            stored.appendNew(
                id, ordelle::TallyLight(
                        {.id = id, .nickname = std::to_string(index), .deviceState = deviceState}));
        }
        boxes().putTallyLightMap(stored);
        restart();
        ASSERT_EQ(controller().getAllTallyLightCount(), TallyLights::maxTallyLights);
    }
    bool knows(const std::string& id) { return registry().getTallyLight(id).has_value(); }
};

// Each made-up id hand-shakes once and is gone. None of them is stored, and a real light that
// comes after a thousand of them is served, confirmed and stored, also across a restart.
TEST_F(RegistryRoom, AThousandMadeUpIdsLockNoRealLightOut) {
    for (int index = 0; index < TallyLights::maxTallyLights; ++index) {
        handshakeAndGo("FAKE" + std::to_string(index));
    }
    EXPECT_TRUE(boxes().getTallyLightMap().empty());
    forgetWhatWasSent();

    connect("REAL");
    ASSERT_EQ(lights().sent.size(), 1U);
    EXPECT_EQ(lights().sent[0].first, "REAL");
    EXPECT_EQ(stateOf("REAL"), DeviceState::inactive);
    EXPECT_TRUE(toasts.shown.empty());

    restart();
    EXPECT_EQ(registry().allIdList(), std::vector<std::string>{"REAL"});
    connect("NEXT");
    EXPECT_EQ(stateOf("NEXT"), DeviceState::inactive);
    EXPECT_EQ(registry().getNickname("NEXT"), "1");
}

// What a light says before it confirms lives in memory only; its confirmation stores it with
// all of that.
TEST_F(RegistryRoom, ALightIsStoredOnlyOnceItConfirms) {
    receive(handshakeOf("A"));
    receive(R"({"id":"A","type":"nickname","body":{"nickname":"Cam 1"}})");
    EXPECT_EQ(registry().getNickname("A"), "Cam 1");
    EXPECT_TRUE(boxes().getTallyLightMap().empty());
    restart();
    EXPECT_FALSE(knows("A"));

    receive(handshakeOf("A"));
    receive(R"({"id":"A","type":"nickname","body":{"nickname":"Cam 1"}})");
    receive(R"({"id":"A","type":"handshake_ack2","body":{"nickname":"Cam 1","color":{}}})");
    restart();
    ASSERT_TRUE(knows("A"));
    EXPECT_EQ(registry().getNickname("A"), "Cam 1");
}

// A full registry makes room for each new light: first a light that never confirmed, then the
// idle light seen least recently (the lights read from the box count as seen in the order they
// were met); never an active one.
TEST_F(RegistryRoom, AFullRegistryForgetsTheLightItNeedsLeast) {
    fillWithStoredLights(DeviceState::disconnected);
    connect("L0");
    connect("L1");
    controller().setDisconnected("L1");

    handshakeAndGo("X");
    EXPECT_FALSE(knows("L2"));
    EXPECT_TRUE(knows("L0") && knows("L1") && knows("L3") && knows("X"));

    receive(handshakeOf("Y"));
    EXPECT_FALSE(knows("X"));
    receive(R"({"id":"Y","type":"handshake_ack2","body":{"nickname":"x","color":{}}})");
    controller().setDisconnected("Y");

    receive(handshakeOf("Z"));
    EXPECT_FALSE(knows("L3"));
    EXPECT_TRUE(knows("L1") && knows("L4") && knows("Y") && knows("Z"));
    EXPECT_EQ(controller().getAllTallyLightCount(), TallyLights::maxTallyLights);
    EXPECT_TRUE(toasts.shown.empty());

    // Z never confirmed; the forgotten lights are gone from the box as well.
    restart();
    EXPECT_EQ(controller().getAllTallyLightCount(), TallyLights::maxTallyLights - 1);
    for (const std::string gone : {"L2", "L3", "X", "Z"}) {
        EXPECT_FALSE(knows(gone)) << gone;
    }
    EXPECT_EQ(registry().allIdList().front(), "L0");
    EXPECT_EQ(registry().allIdList().back(), "Y");
}

// Only when every light the registry holds is active is a new light refused, with the limit in a
// toast and no answer; the lights it knows go on hand-shaking.
TEST_F(RegistryRoom, ANewLightIsRefusedOnlyWhenEveryLightIsActive) {
    fillWithStoredLights(DeviceState::inactive);

    receive(handshakeOf("NEW"));
    EXPECT_FALSE(knows("NEW"));
    EXPECT_TRUE(lights().sent.empty());
    EXPECT_TRUE(log().empty());
    ASSERT_EQ(toasts.shown.size(), 1U);
    EXPECT_EQ(toasts.shown[0].first, "text_err_max_tally_lights_1 1000");
    EXPECT_EQ(toasts.shown[0].second, ordelle::ToastType::longinfo);

    connect("L7");
    EXPECT_EQ(stateOf("L7"), DeviceState::inactive);
    ASSERT_EQ(lights().sent.size(), 1U);
    EXPECT_EQ(lights().sent[0].first, "L7");
    EXPECT_EQ(controller().getAllTallyLightCount(), TallyLights::maxTallyLights);
}

}  // namespace
}  // namespace app::testing_core
