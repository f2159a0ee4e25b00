// Connections on which no light is recorded: closed after the grace time, and only so many of
// them at once, so that they cannot use up the server's sockets; when every place is taken, the
// oldest silent one makes room, so that they cannot keep a light out either.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"
#include "tools/tally_light_sim/open_file_limit.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;
using Peers = std::vector<std::unique_ptr<RawPeer>>;
using Lights = std::vector<std::unique_ptr<tally_sim::SimulatedLight>>;

constexpr std::chrono::milliseconds shortGrace{300};
// The places for unrecorded connections while max_connection is small.
constexpr int fewestPlaces = 64;

class ShortGraceTest : public DataHostFixture {
protected:
    // Pings far apart, so that only the grace time can close anything here.
    ShortGraceTest() : DataHostFixture(shortTimings(std::chrono::minutes(1), shortGrace)) {}
};

TEST_F(ShortGraceTest, PeersWithoutAValidMessageAreClosedAfterTheGraceTime) {
    testing_support::CapturedMessages captured;
    const auto idle = connectPeer();
    const auto garbage = connectPeer();
    garbage->write(R"(hello {"id":"","type":"pong"} {"id":"G1","type":"bogus"})");
    const auto light = connectPeer();
    light->write(messageBytes("P1", TallyProtocols::pong));

    ASSERT_TRUE(waitUntil([&] { return idle->isClosed() && garbage->isClosed(); }));
    runEventLoopFor(3 * shortGrace);
    EXPECT_FALSE(light->isClosed());
    EXPECT_TRUE(m_events.disconnected().empty());
    // The host ended both, and says so once for each.
    EXPECT_EQ(captured.startingWith("_dataHost onDone()").size(), 2);
}

std::size_t closedCount(const Peers& peers) {
    return static_cast<std::size_t>(
        std::ranges::count_if(peers, [](const auto& peer) { return peer->isClosed(); }));
}

class UnrecordedConnectionTest : public DataHostFixture {
protected:
    // Pings far apart: the peers that speak here answer none, and must stay.
    UnrecordedConnectionTest()
        : DataHostFixture(shortTimings(std::chrono::minutes(1), std::chrono::seconds(30))) {}

    Peers openIdlePeers(int count) {
        Peers peers;
        for (int index = 0; index < count; ++index) {
            peers.push_back(connectPeer());
        }
        // Each is let in, and each waits for its first message.
        runEventLoopFor(std::chrono::milliseconds(100));
        return peers;
    }
};

// Someone holds every place with connections that say nothing. A light that arrives after the
// flood is let in at once: the oldest idle peer makes room for it.
TEST_F(UnrecordedConnectionTest, ALightArrivingAfterAFloodOfIdlePeersGetsIn) {
    const Peers peers = openIdlePeers(fewestPlaces);
    m_clock.advance(m_timings.unrecordedConnectionSilence);

    const auto light = connectLight("L1");
    EXPECT_TRUE(light->isConnected());
    ASSERT_TRUE(waitUntil([&] { return peers.front()->isClosed(); }));
    runEventLoopFor(std::chrono::milliseconds(100));
    EXPECT_EQ(closedCount(peers), 1u);

    // The attacker comes back at once: its first new connection takes the free place, the next
    // one makes its own oldest idle peer go, never the light.
    const auto again = connectPeer();
    const auto andAgain = connectPeer();
    ASSERT_TRUE(waitUntil([&] { return peers[1]->isClosed(); }));
    runEventLoopFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(again->isClosed());
    EXPECT_FALSE(andAgain->isClosed());
    EXPECT_EQ(closedCount(peers), 2u);
    EXPECT_TRUE(light->isConnected());
    EXPECT_TRUE(m_events.disconnected().empty());
}

// While every place is held by connections that have only just arrived (and may be lights
// about to hand-shake), a new one waits instead of being turned away, and is let in as soon as
// one of them is recorded, or has been silent long enough.
TEST_F(UnrecordedConnectionTest, ANewConnectionWaitsForAPlaceInsteadOfBeingRefused) {
    const Peers peers = openIdlePeers(fewestPlaces);
    const auto waiting = connectPeer();
    waiting->write(messageBytes("W1", TallyProtocols::pong));
    runEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_events.hasMessage("W1", "pong"));
    EXPECT_FALSE(waiting->isClosed());

    peers[5]->write(messageBytes("P5", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("W1", "pong"); }));
    EXPECT_EQ(closedCount(peers), 0u);

    // The places are all taken again; this time the oldest silent peer makes room.
    const auto filler = connectPeer();
    const auto next = connectPeer();
    next->write(messageBytes("W2", TallyProtocols::pong));
    runEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_events.hasMessage("W2", "pong"));
    m_clock.advance(m_timings.unrecordedConnectionSilence);
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("W2", "pong"); }));
    ASSERT_TRUE(waitUntil([&] { return peers.front()->isClosed(); }));
    runEventLoopFor(std::chrono::milliseconds(100));
    EXPECT_EQ(closedCount(peers), 1u);
    EXPECT_FALSE(filler->isClosed());
}

// The places grow with the connection limit: at least 64, and twice max_connection.
TEST_F(UnrecordedConnectionTest, ThereArePlacesForTwiceTheConnectionLimit) {
    m_maxConnection = 40;
    const Peers peers = openIdlePeers(80);
    const auto waiting = connectPeer();
    waiting->write(messageBytes("W1", TallyProtocols::pong));
    runEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_events.hasMessage("W1", "pong"));

    // The 80th was let in (a waiting connection is not read); when it is recorded, the 81st
    // takes its place.
    peers.back()->write(messageBytes("P80", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("P80", "pong"); }));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("W1", "pong"); }));
    EXPECT_EQ(closedCount(peers), 0u);
}

// A burst of connections that speak at once, more than there are places: every one of them is
// read and recorded, none is reset.
TEST_F(UnrecordedConnectionTest, ABurstOfPeersThatSpeakAtOnceAllGetIn) {
    tally_sim::raiseOpenFileLimit();
    constexpr int burst = 200;
    Peers peers;
    for (int index = 0; index < burst; ++index) {
        peers.push_back(std::make_unique<RawPeer>(m_host.port()));
        peers.back()->write(messageBytes("P" + std::to_string(index), TallyProtocols::pong));
    }
    ASSERT_TRUE(waitUntil([&] { return m_events.messages().size() == burst; }));
    EXPECT_EQ(closedCount(peers), 0u);
}

// After a reboot of the server every light comes back within a second: 300 lights connect at
// once, and all of them hand-shake.
TEST_F(UnrecordedConnectionTest, ThreeHundredLightsConnectingAtOnceAllGetIn) {
    tally_sim::raiseOpenFileLimit();
    constexpr int burst = 300;
    m_maxConnection = burst;
    Lights lights;
    for (int index = 0; index < burst; ++index) {
        lights.push_back(std::make_unique<tally_sim::SimulatedLight>("L" + std::to_string(index),
                                                                     tally_sim::LightBehaviour{}));
        lights.back()->connectTo(QStringLiteral("127.0.0.1"), m_host.port());
    }
    ASSERT_TRUE(waitUntil([&] { return m_events.connectedLightCount() == burst; }))
        << m_events.connectedLightCount();
    EXPECT_TRUE(
        std::ranges::all_of(lights, [](const auto& light) { return light->isConnected(); }));
    EXPECT_TRUE(m_events.refusals().empty());
}

}  // namespace
}  // namespace data_host_testing
