// An id belongs to the connection that hand-shook under it: a peer that writes under a live
// light's id speaks for nobody.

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

QByteArray impostorHandshake() {
    return messageBytes("A", TallyProtocols::handshake, Json{{"device_id", "A"}});
}

QByteArray impostorTalk() {
    return messageBytes("A", TallyProtocols::nickname, Json{{"nickname", "stolen"}}) +
           messageBytes("A", TallyProtocols::handshake_ack2,
                        Json{{"nickname", "stolen"},
                             {"color", {{"preview", 0xFF000000u}, {"live", 0xFF000000u}}}}) +
           messageBytes("A", TallyProtocols::state, Json{{"state", "live"}}) +
           messageBytes("A", TallyProtocols::pong);
}

struct Impostor {
    const char* name;
    QByteArray bytes;
    // A handshake under a live light's id is answered by closing the connection; other messages
    // are only dropped.
    bool closed;
};

class IdOwnershipTest : public DataHostFixture, public ::testing::WithParamInterface<Impostor> {
protected:
    // A long ping, so that nothing but the impostor's own messages can move the light.
    IdOwnershipTest()
        : DataHostFixture(shortTimings(std::chrono::minutes(1), std::chrono::seconds(30))) {
        answerHandshakes();
    }
};

// An impostor writes under the id of a light that is connected and confirmed. The light keeps its
// connection, and the rest of the server never hears the impostor: no renaming, no confirmation
// that would knock the light back to inactive, no request that would send it answers.
TEST_P(IdOwnershipTest, AnImpostorUnderALiveLightsIdIsNotHeard) {
    const auto light = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A", "handshake_ack2"); }));
    const Types before = m_events.typesFrom("A");
    testing_support::CapturedMessages captured;

    const auto impostor = connectPeer();
    impostor->write(GetParam().bytes);
    // The light is still there for the server: what it is sent reaches it.
    ASSERT_TRUE(waitUntil([&] { return !captured.startingWith("message dropped").empty(); }));
    m_host.sendMessageToClient(
        "A", messageBytes("A", TallyProtocols::state, Json{{"state", "preview"}}));
    ASSERT_TRUE(waitUntil([&] { return wasTold(*light, "preview"); }));
    if (GetParam().closed) {
        ASSERT_TRUE(waitUntil([&] { return impostor->isClosed(); }));
    }
    runEventLoopFor(std::chrono::milliseconds(200));

    // The light's own answer to the state it was sent is all that was heard since.
    Types expected = before;
    expected.push_back("state_ack");
    EXPECT_EQ(m_events.typesFrom("A"), expected);
    EXPECT_TRUE(light->isConnected());
    EXPECT_TRUE(m_events.disconnected().empty());
    EXPECT_TRUE(m_events.refusals().empty());
    EXPECT_TRUE(impostor->messages().empty());
    // One line for the connection, however much it sends.
    EXPECT_EQ(captured.startingWith("message dropped").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Impostors, IdOwnershipTest,
                         ::testing::Values(Impostor{"Handshake",
                                                    impostorHandshake() + impostorTalk(), true},
                                           Impostor{"WithoutHandshake", impostorTalk(), false}),
                         [](const ::testing::TestParamInfo<Impostor>& impostor) {
                             return std::string(impostor.param.name);
                         });

// One connection speaks for one light: a second id on it is not heard, and the first keeps it.
TEST_F(DataHostFixture, AConnectionHoldsTheOneIdItHandShookUnder) {
    const auto peer = connectPeer();
    peer->write(confirmedHandshake("A") + confirmedHandshake("B") +
                messageBytes("B", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A", "handshake_ack2"); }));
    runEventLoopFor(std::chrono::milliseconds(200));

    EXPECT_TRUE(m_events.typesFrom("B", true).empty());
    m_host.sendMessageToClient("B",
                               messageBytes("B", TallyProtocols::state, Json{{"state", "live"}}));
    m_host.sendMessageToClient("A",
                               messageBytes("A", TallyProtocols::state, Json{{"state", "live"}}));
    ASSERT_TRUE(waitUntil([&] { return !peer->messages().empty(); }));
    runEventLoopFor(std::chrono::milliseconds(100));
    ASSERT_EQ(peer->messages().size(), 1u);
    EXPECT_EQ(peer->messages().front().id(), "A");
}

}  // namespace
}  // namespace data_host_testing
