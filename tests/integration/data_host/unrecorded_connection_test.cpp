// Connections that deliver no valid message: closed after the grace time, and only so many of
// them at once, so that they cannot use up the server's sockets.

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;
using Peers = std::vector<std::unique_ptr<RawPeer>>;

constexpr std::chrono::milliseconds shortGrace{300};

class ShortGraceTest : public DataHostFixture {
protected:
    // Pings far apart, so that only the grace time can close anything here.
    ShortGraceTest() : DataHostFixture(shortTimings(std::chrono::minutes(1), shortGrace)) {}
};

TEST_F(ShortGraceTest, PeersWithoutAValidMessageAreClosedAfterTheGraceTime) {
    const auto idle = connectPeer();
    const auto garbage = connectPeer();
    garbage->write(R"(hello {"id":"","type":"pong"} {"id":"G1","type":"bogus"})");
    const auto light = connectPeer();
    light->write(messageBytes("P1", TallyProtocols::pong));

    ASSERT_TRUE(waitUntil([&] { return idle->isClosed() && garbage->isClosed(); }));
    runEventLoopFor(3 * shortGrace);
    EXPECT_FALSE(light->isClosed());
    EXPECT_TRUE(m_events.disconnected().empty());
}

std::size_t closedCount(const Peers& peers) {
    return static_cast<std::size_t>(
        std::ranges::count_if(peers, [](const auto& peer) { return peer->isClosed(); }));
}

// 64 connections may wait for their first valid message at once; the 65th is closed as it is
// accepted, while the lights already recorded go on being served.
using UnrecordedConnectionTest = DataHostFixture;

TEST_F(UnrecordedConnectionTest, The65thIdlePeerIsRefusedWhileALightIsServed) {
    const auto light = connectLight("L1");
    Peers peers;
    for (int index = 0; index < 65; ++index) {
        peers.push_back(std::make_unique<RawPeer>(m_host.port()));
    }
    ASSERT_TRUE(waitUntil([&] { return closedCount(peers) == 1; }));
    runEventLoopFor(std::chrono::milliseconds(200));
    EXPECT_EQ(closedCount(peers), 1u);

    m_host.sendMessageToClient("L1",
                               messageBytes("L1", TallyProtocols::state, Json{{"state", "live"}}));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("L1", "state_ack"); }));
    EXPECT_TRUE(light->isConnected());

    const auto refused = std::make_unique<RawPeer>(m_host.port());
    ASSERT_TRUE(waitUntil([&] { return refused->isClosed(); }));

    // A peer that delivers a valid message no longer counts, and makes room for one more.
    RawPeer& open =
        **std::ranges::find_if(peers, [](const auto& peer) { return !peer->isClosed(); });
    open.write(messageBytes("P1", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("P1", "pong"); }));
    const auto admitted = std::make_unique<RawPeer>(m_host.port());
    ASSERT_TRUE(admitted->waitConnected());
    admitted->write(messageBytes("P2", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("P2", "pong"); }));
    EXPECT_FALSE(admitted->isClosed());
}

}  // namespace
}  // namespace data_host_testing
