// The ping check with the product's own timings: a ping every 10 seconds, and a light that stops
// answering let go within 20.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

std::size_t pingsReceived(const tally_sim::SimulatedLight& light) {
    return static_cast<std::size_t>(std::ranges::count_if(
        light.received(), [](const auto& message) { return message.type() == "ping"; }));
}

class RealTimingsTest : public DataHostFixture {
protected:
    RealTimingsTest() : DataHostFixture(app::Timings{}, false) {}
};

TEST_F(RealTimingsTest, PingsEveryIntervalAndLetsASilentLightGoAtTheSecondCheck) {
    tally_sim::LightBehaviour silentBehaviour;
    silentBehaviour.answerPings = false;
    const auto silent = connectLight("S1", silentBehaviour);
    const auto answering = connectLight("A1");

    const std::chrono::seconds patience(45);
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }, patience));
    ASSERT_TRUE(waitUntil([&] { return pingsReceived(*answering) >= 2; }, patience));
    EXPECT_EQ(pingsReceived(*silent), 1u);
    EXPECT_FALSE(silent->isConnected());
    EXPECT_TRUE(answering->isConnected());
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"S1"});
}

}  // namespace
}  // namespace data_host_testing
