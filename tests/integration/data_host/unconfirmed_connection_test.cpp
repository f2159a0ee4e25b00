// Connections whose light has not confirmed its handshake: closed after the grace time, whatever
// they send, and only so many of them at once, so that they cannot use up the server's sockets;
// when every place is taken, the oldest one that has had its time to confirm makes room, so that
// they cannot keep a light out either.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/socket_io/open_file_limit.h"
#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"
#include "tests/support/descriptor_shortage.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;
using Peers = std::vector<std::unique_ptr<RawPeer>>;
using Lights = std::vector<std::unique_ptr<tally_sim::SimulatedLight>>;

constexpr std::chrono::milliseconds shortGrace{300};
// The places for unconfirmed connections while max_connection is small.
constexpr int fewestPlaces = 64;

class ShortGraceTest : public DataHostFixture {
protected:
    // Pings far apart, so that only the grace time can close anything here.
    ShortGraceTest() : DataHostFixture(shortTimings(std::chrono::minutes(1), shortGrace)) {}
};

// Only a confirmed light keeps its connection past the grace time: a peer that says nothing, one
// that says nonsense, one that sends a pong under an id nobody hand-shook under and one that
// hand-shakes but never confirms all go.
TEST_F(ShortGraceTest, OnlyAConfirmedLightOutlivesTheGraceTime) {
    testing_support::CapturedMessages captured;
    const auto idle = connectPeer();
    const auto garbage = connectPeer();
    garbage->write(R"(hello {"id":"","type":"pong"} {"id":"G1","type":"bogus"})");
    const auto ponging = connectPeer();
    ponging->write(messageBytes("P1", TallyProtocols::pong));
    const auto unconfirmed = connectPeer();
    unconfirmed->write(messageBytes("U1", TallyProtocols::handshake, Json{{"device_id", "U1"}}));
    const auto light = connectPeer();
    light->write(confirmedHandshake("L1"));

    ASSERT_TRUE(waitUntil([&] {
        return idle->isClosed() && garbage->isClosed() && ponging->isClosed() &&
               unconfirmed->isClosed();
    }));
    runEventLoopFor(3 * shortGrace);
    EXPECT_FALSE(light->isClosed());
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"U1"});
    EXPECT_FALSE(m_events.hasMessage("P1", "pong"));
    // The host ended each of them, and says so once for each.
    EXPECT_EQ(captured.startingWith("connection ended").size(), 4);
}

std::size_t closedCount(const Peers& peers) {
    return static_cast<std::size_t>(
        std::ranges::count_if(peers, [](const auto& peer) { return peer->isClosed(); }));
}

class UnconfirmedConnectionTest : public DataHostFixture {
protected:
    // Pings far apart: the peers here answer none, and must stay.
    UnconfirmedConnectionTest()
        : DataHostFixture(shortTimings(std::chrono::minutes(1), std::chrono::seconds(30))) {}

    Peers openPeers(int count, const QByteArray& firstWords = {}) {
        Peers peers;
        for (int index = 0; index < count; ++index) {
            peers.push_back(connectPeer());
            if (!firstWords.isEmpty()) {
                peers.back()->write(firstWords);
            }
        }
        // Each is let in, and each waits for its light to confirm.
        runEventLoopFor(std::chrono::milliseconds(100));
        return peers;
    }

    // Ends a connection each way while there are descriptors: the sanitizers check each kind of
    // call once, through a pipe, and could not once none is left.
    void endAConnectionEachWay() {
        m_maxConnection = 0;
        const auto refused = connectPeer();
        refused->write(confirmedHandshake("W1"));
        const auto closing = connectPeer();
        closing->close();
        EXPECT_TRUE(waitUntil([&] { return refused->isClosed() && closing->isClosed(); }));
        runEventLoopFor(std::chrono::milliseconds(100));
        m_maxConnection = 4;
    }
};

// Someone holds every place with connections that say nothing. A light that arrives after the
// flood is let in at once: the oldest peer makes room for it.
TEST_F(UnconfirmedConnectionTest, ALightArrivingAfterAFloodOfIdlePeersGetsIn) {
    answerHandshakes();
    const Peers peers = openPeers(fewestPlaces);
    m_clock.advance(m_timings.unconfirmedConnectionAge);

    const auto light = connectLight("L1");
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("L1", "handshake_ack2"); }));
    ASSERT_TRUE(waitUntil([&] { return peers.front()->isClosed(); }));
    runEventLoopFor(std::chrono::milliseconds(100));
    EXPECT_EQ(closedCount(peers), 1u);

    // The attacker comes back at once: its first new connection takes the free place, the next
    // one makes its own oldest peer go, never the light.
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

// Peers that fill every place and keep talking (a byte now and then, never a message) hold their
// places no longer than peers that say nothing: a light is let in once they have had their time.
TEST_F(UnconfirmedConnectionTest, BytesDrippedByPeersDoNotKeepTheirPlaces) {
    const Peers peers = openPeers(fewestPlaces, " ");
    m_clock.advance(m_timings.unconfirmedConnectionAge);
    for (const auto& peer : peers) {
        peer->write(" ");
    }
    runEventLoopFor(std::chrono::milliseconds(100));

    const auto light = connectLight("L1");
    EXPECT_TRUE(light->isConnected());
    EXPECT_EQ(closedCount(peers), 1u);
}

// Peers that each send one pong under an id of their own are not recorded for it, and stay
// among the bounded places; when they have used up the descriptors, a light still gets in.
TEST_F(UnconfirmedConnectionTest, PeersThatSendAPongUnderFreshIdsDoNotKeepALightOut) {
    endAConnectionEachWay();
    constexpr int ponging = 40;
    Peers peers;
    for (int index = 0; index < ponging; ++index) {
        peers.push_back(connectPeer());
        peers.back()->write(messageBytes("P" + std::to_string(index), TallyProtocols::pong));
    }
    runEventLoopFor(std::chrono::milliseconds(200));
    m_host.sendMessageToClient("P0", messageBytes("P0", TallyProtocols::ping));
    m_clock.advance(m_timings.unconfirmedConnectionAge);
    // The peers have taken the last descriptors: there is room for the light's own socket, and
    // the server's side of its connection finds none.
    auto shortage = std::make_unique<testing_support::DescriptorShortage>(1);

    RawPeer light(m_host.port());
    light.write(confirmedHandshake("L1"));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("L1", "handshake_ack2"); }));
    shortage.reset();
    EXPECT_FALSE(light.isClosed());
    EXPECT_TRUE(peers.front()->messages().empty());
    EXPECT_TRUE(m_events.typesFrom("P0", true).empty());
}

// An accept that finds no descriptor left makes the listener rest rather than try again at every
// turn of the loop; the connection is taken once there are descriptors again.
TEST_F(UnconfirmedConnectionTest, AnAcceptWithoutADescriptorRestsInsteadOfSpinning) {
    endAConnectionEachWay();
    int wakeups = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&] { ++wakeups; });
    auto shortage = std::make_unique<testing_support::DescriptorShortage>(1);
    RawPeer peer(m_host.port());
    peer.write(confirmedHandshake("L1"));
    ASSERT_TRUE(peer.waitConnected());
    // A plain loop: waiting with the test library's helpers wakes it every few milliseconds.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(500), &loop, &QEventLoop::quit);
    wakeups = 0;
    loop.exec();
    const int wakeupsWhileShort = wakeups;
    EXPECT_FALSE(m_events.hasMessage("L1", "handshake"));
    shortage.reset();

    // Trying again at once wakes the loop thousands of times in that while.
    EXPECT_LT(wakeupsWhileShort, 20) << wakeupsWhileShort;
    EXPECT_TRUE(waitUntil([&] { return m_events.hasMessage("L1", "handshake"); }));
}

// While every place is held by connections that have only just arrived (and may be lights
// about to hand-shake), a new one waits instead of being turned away, and is let in as soon as
// one of them is confirmed, or has had its time to confirm.
TEST_F(UnconfirmedConnectionTest, ANewConnectionWaitsForAPlaceInsteadOfBeingRefused) {
    const Peers peers = openPeers(fewestPlaces);
    const auto waiting = connectPeer();
    waiting->write(confirmedHandshake("W1"));
    runEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_events.hasMessage("W1", "handshake"));
    EXPECT_FALSE(waiting->isClosed());

    peers[5]->write(confirmedHandshake("P5"));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("W1", "handshake_ack2"); }));
    EXPECT_EQ(closedCount(peers), 0u);

    // The places are all taken again; this time the oldest peer makes room.
    const auto filler = connectPeer();
    const auto next = connectPeer();
    next->write(confirmedHandshake("W2"));
    runEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_events.hasMessage("W2", "handshake"));
    m_clock.advance(m_timings.unconfirmedConnectionAge);
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("W2", "handshake"); }));
    ASSERT_TRUE(waitUntil([&] { return peers.front()->isClosed(); }));
    runEventLoopFor(std::chrono::milliseconds(100));
    EXPECT_EQ(closedCount(peers), 1u);
    EXPECT_FALSE(filler->isClosed());
}

// The places grow with the connection limit: at least 64, and twice max_connection.
TEST_F(UnconfirmedConnectionTest, ThereArePlacesForTwiceTheConnectionLimit) {
    m_maxConnection = 40;
    const Peers peers = openPeers(80);
    const auto waiting = connectPeer();
    waiting->write(confirmedHandshake("W1"));
    runEventLoopFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(m_events.hasMessage("W1", "handshake"));

    // The 80th was let in (a waiting connection is not read); when its light confirms, the 81st
    // takes its place.
    peers.back()->write(confirmedHandshake("P80"));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("P80", "handshake_ack2"); }));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("W1", "handshake"); }));
    EXPECT_EQ(closedCount(peers), 0u);
}

// A burst of lights that confirm at once, more than there are places: every one of them is read
// and recorded, none is reset.
TEST_F(UnconfirmedConnectionTest, ABurstOfLightsThatConfirmAtOnceAllGetIn) {
    socket_io::raiseOpenFileLimit();
    constexpr int burst = 200;
    m_maxConnection = burst;
    Peers peers;
    for (int index = 0; index < burst; ++index) {
        peers.push_back(std::make_unique<RawPeer>(m_host.port()));
        peers.back()->write(confirmedHandshake("P" + std::to_string(index)));
    }
    ASSERT_TRUE(waitUntil([&] { return m_events.messages().size() == 2 * burst; }));
    EXPECT_EQ(closedCount(peers), 0u);
}

// After a reboot of the server every light comes back within a second: 300 lights connect at
// once, and all of them hand-shake.
TEST_F(UnconfirmedConnectionTest, ThreeHundredLightsConnectingAtOnceAllGetIn) {
    socket_io::raiseOpenFileLimit();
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
