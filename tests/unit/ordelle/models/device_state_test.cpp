#include "ordelle/models/device_state.h"

#include <gtest/gtest.h>

namespace ordelle {
namespace {

TEST(DeviceState, NamesAndGroupings) {
    struct Case {
        DeviceState state;
        std::string_view wire;
        bool active;
        bool available;
    };
    const Case cases[] = {
        {DeviceState::init, "init", true, true},
        {DeviceState::connecting, "connecting", true, false},
        {DeviceState::disconnected, "disconnected", false, false},
        {DeviceState::inactive, "inactive", true, true},
        {DeviceState::preview, "preview", true, true},
        {DeviceState::live, "live", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wireName(c.state), c.wire);
        EXPECT_EQ(toString(c.state), "DeviceState." + std::string(c.wire));
        EXPECT_EQ(isActive(c.state), c.active) << c.wire;
        EXPECT_EQ(isAvailable(c.state), c.available) << c.wire;
    }
}

}  // namespace
}  // namespace ordelle
