#include "ordelle/models/tally_light.h"

#include <gtest/gtest.h>

namespace ordelle {
namespace {

TallyLight connectingLight() {
    return TallyLight({.id = "A1", .nickname = "0", .deviceState = DeviceState::connecting});
}

TEST(TallyLight, TakesItsDefaultsForTheUnnamedFields) {
    const TallyLight light = connectingLight();
    EXPECT_EQ(light.ip(), "0.0.0.0");
    EXPECT_EQ(light.port(), 5123);
    EXPECT_EQ(light.previewColor(), 4294961979U);
    EXPECT_EQ(light.liveColor(), 4283215696U);
}

TEST(TallyLight, TextFormListsTheSevenFieldsInOrder) {
    EXPECT_EQ(toString(connectingLight()),
              "TallyLight(id: A1, ip: 0.0.0.0, port: 5123, nickname: 0, deviceState: "
              "DeviceState.connecting, previewColor: Color(0xffffeb3b), liveColor: "
              "Color(0xff4caf50))");
}

TEST(TallyLight, EqualityAndHashCoverEveryField) {
    const TallyLight base = connectingLight();
    const TallyLight unchanged = base.copyWith({});
    EXPECT_EQ(unchanged, base);
    EXPECT_EQ(std::hash<TallyLight>{}(unchanged), std::hash<TallyLight>{}(base));

    const TallyLightChanges changes[] = {
        {.id = "A2"},
        {.ip = "10.0.0.1"},
        {.port = 1},
        {.nickname = "Cam 1"},
        {.deviceState = DeviceState::live},
        {.previewColor = 0xFF000000},
        {.liveColor = 0xFF000001},
    };
    for (const TallyLightChanges& change : changes) {
        const TallyLight changed = base.copyWith(change);
        EXPECT_NE(changed, base) << toString(changed);
        EXPECT_NE(std::hash<TallyLight>{}(changed), std::hash<TallyLight>{}(base))
            << toString(changed);
    }
}

TEST(TallyLight, CopyLeavesTheSourceAsItWas) {
    const TallyLight source = connectingLight();
    const TallyLight copy =
        source.copyWith({.nickname = "Cam 2", .deviceState = DeviceState::inactive});
    EXPECT_EQ(copy.nickname(), "Cam 2");
    EXPECT_EQ(copy.deviceState(), DeviceState::inactive);
    EXPECT_EQ(copy.id(), "A1");
    EXPECT_EQ(source, connectingLight());
}

}  // namespace
}  // namespace ordelle
