// The ping check: every recorded light is pinged each interval and let go when a ping is still
// unanswered at the next check.

#include <algorithm>
#include <string>
#include <vector>

#include <QTimer>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

namespace data_host_testing {
namespace {

using ordelle::TallyProtocols;

using PingTest = DataHostFixture;

TEST_F(PingTest, ALightThatAnswersStaysConnected) {
    const auto light = connectLight("A1");
    ASSERT_TRUE(waitUntil([&] { return pingsReceived(*light) >= 4; }));
    EXPECT_TRUE(light->isConnected());
    EXPECT_TRUE(m_events.disconnected().empty());
    for (const auto& message : light->received()) {
        EXPECT_EQ(message.id(), "A1");
        EXPECT_EQ(message.body(), nullptr);
    }
}

// Qt moves a coarse timer of whole seconds onto a whole second, so the lights that connected
// within one second would all be pinged at one instant, and a light's request that fell into
// that round would wait for all of it. Each light keeps a precise timer of its own.
TEST_F(PingTest, EveryLightIsPingedOnAPreciseTimerOfItsOwn) {
    const auto first = connectLight("A1");
    const auto second = connectLight("A2");
    const auto pingTimers = [&] {
        std::vector<const QTimer*> timers;
        for (const QTimer* timer : m_host.findChildren<QTimer*>()) {
            if (timer->isActive() && timer->intervalAsDuration() == m_timings.pingInterval) {
                timers.push_back(timer);
            }
        }
        return timers;
    };
    ASSERT_EQ(pingTimers().size(), 2u);
    for (const QTimer* timer : pingTimers()) {
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(timer->isSingleShot());
    }
}

// The first check pings, the second finds the ping unanswered: one ping, then the light goes,
// reported once.
TEST_F(PingTest, ASilentLightIsLetGoAtTheSecondCheck) {
    tally_sim::LightBehaviour silentBehaviour;
    silentBehaviour.answerPings = false;
    const auto silent = connectLight("S1", silentBehaviour);
    const auto answering = connectLight("A1");
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    ASSERT_TRUE(waitUntil([&] { return !silent->isConnected(); }));
    EXPECT_EQ(pingsReceived(*silent), 1u);

    runEventLoopFor(3 * m_timings.pingInterval);
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"S1"});
    EXPECT_TRUE(answering->isConnected());
}

// Only a handshake records a light: a pong under an id that no connection hand-shook under is
// dropped, and nothing is pinged. A ping is written as the bare message with no body.
TEST_F(PingTest, OnlyAHandshakeRecordsTheConnectionAndGetsItPinged) {
    const auto peer = connectPeer();
    peer->write(R"({"id":"P1","type":"pong"})");
    runEventLoopFor(3 * m_timings.pingInterval);
    EXPECT_TRUE(peer->received().isEmpty());
    EXPECT_TRUE(m_events.messages().empty());

    peer->write(messageBytes("P1", TallyProtocols::handshake, {{{"device_id", "P1"}}}));
    ASSERT_TRUE(waitUntil([&] { return !peer->received().isEmpty(); }));
    EXPECT_EQ(peer->received(), QByteArray(R"({"id":"P1","type":"ping"})"));
    EXPECT_EQ(m_events.typesFrom("P1", true), std::vector<std::string>{"handshake"});
}

// A message that names no light, or no message at all, records nothing: nothing is pinged.
TEST_F(PingTest, InvalidBlocksRecordNothing) {
    const auto peer = connectPeer();
    peer->write(R"({"id":"","type":"pong"}{"id":"P1","type":"nope"}{"id":"P1"})");
    runEventLoopFor(3 * m_timings.pingInterval);
    EXPECT_TRUE(peer->received().isEmpty());
    EXPECT_FALSE(peer->isClosed());
    EXPECT_TRUE(m_events.messages().empty());
}

// A pong or a message for a light without a record changes and sends nothing.
TEST_F(PingTest, NothingHappensForALightWithoutARecord) {
    testing_support::CapturedMessages captured;
    const auto light = connectLight("A1");
    m_host.updatePongTime("B1");
    m_host.sendMessageToClient("B1",
                               messageBytes("B1", TallyProtocols::state, {{{"state", "live"}}}));
    light->disconnectFromServer();
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    m_host.sendMessageToClient("A1",
                               messageBytes("A1", TallyProtocols::state, {{{"state", "live"}}}));

    runEventLoopFor(m_timings.pingInterval);
    EXPECT_TRUE(std::ranges::none_of(
        light->received(), [](const auto& message) { return message.type() == "state"; }));
    EXPECT_TRUE(captured.startingWith("socket send error").isEmpty());
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"A1"});
}

}  // namespace
}  // namespace data_host_testing
