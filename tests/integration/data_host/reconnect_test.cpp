// A handshake under the id of a light whose connection is still open: a light that lost its power
// and came back takes its id over, a second light with the same id does not.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;
using Types = std::vector<std::string>;

app::Timings reconnectTimings() {
    // Pings far apart, so that only the quick ping can find the old connection dead.
    app::Timings timings = shortTimings(std::chrono::minutes(1), std::chrono::seconds(30));
    timings.quickPingTimeout = std::chrono::milliseconds(200);
    return timings;
}

class ReconnectTest : public DataHostFixture {
protected:
    ReconnectTest() : DataHostFixture(reconnectTimings()) { answerHandshakes(); }

    void sendState(const std::string& state) {
        m_host.sendMessageToClient(
            "A", messageBytes("A", TallyProtocols::state, Json{{"state", state}}));
    }

    // A light that lost its power: its connection stays open on the server's side and says
    // nothing more, not even a pong.
    std::unique_ptr<tally_sim::SimulatedLight> connectLightThatWillFallSilent() {
        tally_sim::LightBehaviour silent;
        silent.answerPings = false;
        auto light = connectLight("A", silent);
        EXPECT_TRUE(waitUntil([&] { return m_events.hasMessage("A", "handshake_ack2"); }));
        return light;
    }
};

// The light hand-shakes on a new connection while the old one is silent: the old one is pinged,
// and once that ping is left unanswered the light moves, the old connection is closed without
// the light being reported disconnected, and the limit does not refuse it although every place
// is taken.
TEST_F(ReconnectTest, AHandshakeOnANewConnectionMovesTheLightOnceTheOldOneFailsTheQuickPing) {
    m_maxConnection = 1;
    const auto before = connectLightThatWillFallSilent();
    testing_support::CapturedMessages captured;
    const auto after = connectLight("A");

    ASSERT_TRUE(waitUntil([&] { return !before->isConnected(); }));
    // The old connection was asked first.
    EXPECT_GE(pingsReceived(*before), 1u);
    const Types twice{"handshake", "handshake_ack2", "handshake", "handshake_ack2"};
    ASSERT_TRUE(waitUntil([&] { return m_events.typesFrom("A") == twice; }));
    EXPECT_TRUE(m_events.refusals().empty());
    EXPECT_TRUE(m_events.disconnected().empty());
    EXPECT_EQ(captured.startingWith("connection ended").size(), 1);
    sendState("live");
    ASSERT_TRUE(waitUntil([&] { return wasTold(*after, "live"); }));
    EXPECT_FALSE(wasTold(*before, "live"));
}

// A light whose old connection has ended is answered on its new one at once.
TEST_F(ReconnectTest, AHandshakeAfterTheOldConnectionEndedIsTakenAtOnce) {
    const auto before = connectLightThatWillFallSilent();
    before->disconnectFromServer();
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    const auto after = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return m_events.typesFrom("A").size() == 4; }));
    sendState("preview");
    EXPECT_TRUE(waitUntil([&] { return wasTold(*after, "preview"); }));
}

// Two lights with one id (a fault of their firmware): the second is closed while the first
// answers, and the first keeps its connection; they do not take the id from each other in turn.
TEST_F(ReconnectTest, ASecondLightWithTheSameIdDoesNotTakeItFromOneThatAnswers) {
    const auto first = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A", "handshake_ack2"); }));
    for (int attempt = 0; attempt < 3; ++attempt) {
        tally_sim::SimulatedLight second("A", {});
        bool ended = false;
        QObject::connect(&second, &tally_sim::SimulatedLight::ended, [&] { ended = true; });
        second.connectTo(QStringLiteral("127.0.0.1"), m_host.port());
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        EXPECT_TRUE(second.received().empty());
    }
    // Each second light cost the first one ping, which it answered.
    EXPECT_EQ(pingsReceived(*first), 3u);

    EXPECT_EQ(m_events.typesFrom("A"), (Types{"handshake", "handshake_ack2"}));
    EXPECT_TRUE(first->isConnected());
    EXPECT_TRUE(m_events.disconnected().empty());
    sendState("live");
    EXPECT_TRUE(waitUntil([&] { return wasTold(*first, "live"); }));
}

}  // namespace
}  // namespace data_host_testing
