// A light that talks on a new connection while its old one is still recorded.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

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
    void sendState(const std::string& state) {
        m_host.sendMessageToClient(
            "A", messageBytes("A", TallyProtocols::state, Json{{"state", state}}));
    }

    // A light that lost its power: its connection stays open on the server's side and says
    // nothing more, not even a pong.
    std::unique_ptr<tally_sim::SimulatedLight> connectLightThatWillFallSilent() {
        tally_sim::LightBehaviour silent;
        silent.answerPings = false;
        return connectLight("A", silent);
    }
};

// The light hand-shakes on a new connection while the old one is silent: the record moves at
// once, the old connection is closed without the light being reported disconnected, and the
// limit does not refuse it although every place is taken.
TEST_F(ReconnectTest, AHandshakeOnANewConnectionMovesTheLightAtOnce) {
    m_maxConnection = 1;
    const auto before = connectLightThatWillFallSilent();
    testing_support::CapturedMessages captured;
    const auto after = connectLight("A");

    ASSERT_TRUE(waitUntil([&] { return !before->isConnected(); }));
    EXPECT_TRUE(m_events.refusals().empty());
    EXPECT_TRUE(m_events.disconnected().empty());
    EXPECT_EQ(captured.startingWith("_dataHost onDone()").size(), 1);
    sendState("live");
    ASSERT_TRUE(waitUntil([&] { return wasTold(*after, "live"); }));
    EXPECT_FALSE(wasTold(*before, "live"));

    // The new connection is pinged as its own: answered, it stays.
    ASSERT_TRUE(waitUntil([&] { return pingsReceived(*after) >= 3; }));
    EXPECT_TRUE(after->isConnected());
    EXPECT_TRUE(m_events.disconnected().empty());
}

// Other lights recorded on the old connection lose it, as at any end of a connection.
TEST_F(ReconnectTest, LightsThatSharedTheOldConnectionAreReportedDisconnected) {
    const auto shared = connectPeer();
    shared->write(messageBytes("A", TallyProtocols::handshake, Json{{"device_id", "A"}}) +
                  messageBytes("B", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("B", "pong"); }));

    const auto after = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return shared->isClosed(); }));
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"B"});
    sendState("preview");
    EXPECT_TRUE(waitUntil([&] { return wasTold(*after, "preview"); }));
}

// A peer that sends anything but a handshake under an id recorded elsewhere borrows the id: its
// messages are passed on, but it is never recorded, so its grace time ends it, and the light
// keeps its connection.
class BorrowedIdTest : public DataHostFixture {
protected:
    BorrowedIdTest()
        : DataHostFixture(shortTimings(defaultPingInterval, std::chrono::milliseconds(600))) {}
};

TEST_F(BorrowedIdTest, APeerUnderARecordedIdIsClosedAfterItsGraceTime) {
    const auto light = connectLight("A");
    const auto borrower = connectPeer();
    borrower->write(messageBytes("A", TallyProtocols::pong) +
                    messageBytes("A", TallyProtocols::state, Json{{"state", "live"}}));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A", "state"); }));

    ASSERT_TRUE(waitUntil([&] { return borrower->isClosed(); }));
    EXPECT_TRUE(borrower->messages().empty());
    EXPECT_TRUE(light->isConnected());
    EXPECT_TRUE(m_events.disconnected().empty());
    m_host.sendMessageToClient("A",
                               messageBytes("A", TallyProtocols::state, Json{{"state", "live"}}));
    EXPECT_TRUE(waitUntil([&] { return wasTold(*light, "live"); }));
}

}  // namespace
}  // namespace data_host_testing
