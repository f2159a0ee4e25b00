// A light that talks on a new connection while its old one is still recorded.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;

bool wasTold(const tally_sim::SimulatedLight& light, const std::string& state) {
    return std::ranges::any_of(light.received(), [&](const auto& message) {
        return message.type() == "state" && message.body()->at("state") == state;
    });
}

class ReconnectTest : public DataHostFixture {
protected:
    // A message of the light's own, that the test can tell apart from its pongs.
    static ordelle::ProtocolData stateRequest() {
        return ordelle::ProtocolData("A", TallyProtocols::state, Json{{"state", "inactive"}});
    }

    void sendState(const std::string& state) {
        m_host.sendMessageToClient(
            "A", messageBytes("A", TallyProtocols::state, Json{{"state", state}}));
    }
};

// The old connection keeps the record until it ends; its end does not take the light's newer
// record with it; the new connection is recorded by its next message.
TEST_F(ReconnectTest, TheOldConnectionKeepsTheRecordUntilItEnds) {
    const auto before = connectLight("A");
    const auto after = connectLight("A");
    EXPECT_EQ(m_events.typesFrom("A"), (std::vector<std::string>{"handshake", "handshake"}));

    sendState("live");
    ASSERT_TRUE(waitUntil([&] { return wasTold(*before, "live"); }));
    EXPECT_FALSE(wasTold(*after, "live"));

    before->disconnectFromServer();
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    after->send(stateRequest());
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A", "state"); }));

    sendState("preview");
    ASSERT_TRUE(waitUntil([&] { return wasTold(*after, "preview"); }));
    runEventLoopFor(3 * m_timings.pingInterval);
    EXPECT_TRUE(after->isConnected());
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"A"});
}

// The old connection ends while the new one talks: whichever the host sees first, the light is
// reported disconnected once, and its next message records the new connection for good.
TEST_F(ReconnectTest, TheOldConnectionEndsWhileTheNewOneTalks) {
    const auto before = connectLight("A");
    const auto after = connectLight("A");
    before->disconnectFromServer();
    after->send(ordelle::ProtocolData("A", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));

    after->send(stateRequest());
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A", "state"); }));
    sendState("live");
    ASSERT_TRUE(waitUntil([&] { return wasTold(*after, "live"); }));
    runEventLoopFor(3 * m_timings.pingInterval);
    EXPECT_TRUE(after->isConnected());
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace data_host_testing
