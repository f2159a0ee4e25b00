// What a peer may make the server keep: ids and nicknames of at most 64 bytes.

#include <iterator>
#include <string>

#include <QStringList>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;

using PeerBoundsTest = DataHostFixture;

// A message with a long id or nickname is dropped with one line: nothing is recorded, passed on
// or answered, and the connection is not pinged.
TEST_F(PeerBoundsTest, LongIdsAndNicknamesAreRefusedWithOneLine) {
    testing_support::CapturedMessages captured;
    const std::string longId(65, 'L');
    const auto peer = connectPeer();
    peer->write(messageBytes(longId, TallyProtocols::handshake, Json{{"device_id", longId}}));
    peer->write(
        messageBytes("A1", TallyProtocols::nickname, Json{{"nickname", std::string(65, 'n')}}));
    ASSERT_TRUE(waitUntil([&] { return captured.startingWith("message refused").size() == 2; }));
    EXPECT_EQ(captured.startingWith("message refused").front(),
              "message refused: an id or a nickname longer than 64 bytes");

    runEventLoopFor(3 * m_timings.pingInterval);
    EXPECT_TRUE(m_events.messages().empty());
    EXPECT_TRUE(peer->received().isEmpty());
    EXPECT_EQ(captured.startingWith("message refused").size(), 2);

    const std::string longest(64, 'L');
    peer->write(messageBytes(longest, TallyProtocols::handshake, Json{{"device_id", longest}}));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage(longest, "handshake"); }));
}

// An id or a nickname with a character that the lights' code page lacks (written as a JSON
// escape) or a control character is refused the same way, before the light's own messages.
TEST_F(PeerBoundsTest, IdsAndNicknamesTheLightsCannotTakeAreRefusedWithOneLine) {
    const QByteArray refused[] = {
        R"({"id":"A1","type":"nickname","body":{"nickname":"Cam \ud83d\ude00"}})",
        R"({"id":"A1","type":"handshake_ack2","body":{"nickname":"\u0007","color":{"preview":1,"live":2}}})",
        R"({"id":"","type":"handshake","body":{"device_id":"\ud83c\udfa5"}})",
        R"({"id":"A\n1","type":"pong"})",
    };
    testing_support::CapturedMessages captured;
    const auto peer = connectPeer();
    // The light holds its id first: what follows is refused for its text, not for its sender.
    peer->write(messageBytes("A1", TallyProtocols::handshake, Json{{"device_id", "A1"}}));
    for (const QByteArray& message : refused) {
        peer->write(message);
    }
    peer->write(messageBytes("A1", TallyProtocols::nickname, Json{{"nickname", "카메라 2"}}));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A1", "nickname"); }));
    EXPECT_EQ(captured.startingWith("message refused"),
              QStringList(std::ssize(refused),
                          "message refused: an id or a nickname with a character the lights "
                          "cannot take"));
    ASSERT_EQ(m_events.messages().size(), 2u);
    EXPECT_EQ(m_events.messages().back().body()->at("nickname"), "카메라 2");
}

}  // namespace
}  // namespace data_host_testing
