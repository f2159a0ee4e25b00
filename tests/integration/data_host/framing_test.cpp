// Messages over TCP: split over reads, joined in one read, mixed with bytes that are no
// message, and Korean text whose two-byte codes hold bytes that look like JSON.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ordelle/utils/json_object_cutter.h"
#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;
using Types = std::vector<std::string>;

// Long enough for the host to read each write on its own.
constexpr std::chrono::milliseconds pauseBetweenWrites{60};

QByteArray koreanNickname(const std::string& id, const std::string& nickname) {
    return messageBytes(id, TallyProtocols::nickname, Json{{"nickname", nickname}});
}

// Just after the lead byte of the first two-byte code.
qsizetype insideFirstKoreanCharacter(const QByteArray& bytes) {
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (static_cast<unsigned char>(bytes[index]) >= 0x81) {
            return index + 1;
        }
    }
    return -1;
}

using FramingTest = DataHostFixture;

TEST_F(FramingTest, EveryWholeMessageArrivesOnceAndInOrder) {
    const QByteArray handshake =
        messageBytes("F", TallyProtocols::handshake, Json{{"device_id", "F"}});
    const QByteArray confirmation =
        messageBytes("F", TallyProtocols::handshake_ack2,
                     Json{{"nickname", "1"}, {"color", {{"preview", 1u}, {"live", 2u}}}});
    const QByteArray pong = messageBytes("F", TallyProtocols::pong);
    const QByteArray korean = koreanNickname("F", "카메라 갂");
    const qsizetype koreanCut = insideFirstKoreanCharacter(korean);
    // A lead byte followed by a backslash: no CP949 character, and no escape either.
    const QByteArray trailBackslash =
        "{\"id\":\"F\",\"type\":\"nickname\",\"body\":{\"nickname\":\"\x81\\\"}}";
    const QByteArray trailBrace =
        "{\"id\":\"F\",\"type\":\"nickname\",\"body\":{\"nickname\":\"x\"\x81}}}";
    const QByteArray tooLong = "{\"id\":\"F\",\"type\":\"nickname\",\"body\":{\"nickname\":\"" +
                               QByteArray(ordelle::JsonObjectCutter::maxObjectBytes, 'x') + "\"}}";

    struct Case {
        const char* what;
        std::vector<QByteArray> writes;
        Types types;
    };
    const std::vector<Case> cases = {
        {"garbage only", {"hello\r\n{nonsense}", "]]]\"\n"}, {}},
        {"garbage, then a message", {"hello {nonsense}\n", pong}, {"pong"}},
        {"a trailing newline", {handshake + "\n"}, {"handshake"}},
        {"a message over two writes", {handshake.first(10), handshake.sliced(10)}, {"handshake"}},
        {"two messages in one write", {confirmation + pong}, {"handshake_ack2", "pong"}},
        {"one message and the start of the next",
         {confirmation + pong.first(5), pong.sliced(5)},
         {"handshake_ack2", "pong"}},
        {"a Korean nickname cut inside a character",
         {korean.first(koreanCut), korean.sliced(koreanCut)},
         {"nickname"}},
        {"a trail byte that is a backslash", {trailBackslash + pong}, {"pong"}},
        {"a trail byte that is a closing brace", {trailBrace, pong}, {"pong"}},
        {"an object longer than the cutter keeps",
         {tooLong.first(tooLong.size() / 2), tooLong.sliced(tooLong.size() / 2), pong},
         {"pong"}},
    };
    for (const Case& c : cases) {
        // Only what comes on the connection that hand-shook under the id is heard.
        m_events = RecordingEvents();
        const auto peer = connectPeer();
        peer->write(handshake);
        ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("F", "handshake"); })) << c.what;
        m_events = RecordingEvents();
        m_events.setPongHandler([this](const std::string& id) { m_host.updatePongTime(id); });
        for (const QByteArray& write : c.writes) {
            peer->write(write);
            runEventLoopFor(pauseBetweenWrites);
        }
        const Types expected = c.types;
        EXPECT_TRUE(waitUntil([&] {
            return m_events.typesFrom("F", true).size() >= expected.size();
        })) << c.what;
        runEventLoopFor(pauseBetweenWrites);
        EXPECT_EQ(m_events.typesFrom("F", true), expected) << c.what;
        EXPECT_FALSE(peer->isClosed()) << c.what;
        peer->close();
        // The host let the light go: the next case hand-shakes anew.
        ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); })) << c.what;
    }
}

TEST_F(FramingTest, AKoreanNicknameSplitInsideACharacterDecodesWhole) {
    const QByteArray korean = koreanNickname("K1", "카메라 갂");
    const qsizetype cut = insideFirstKoreanCharacter(korean);
    const auto peer = connectPeer();
    peer->write(messageBytes("K1", TallyProtocols::handshake, Json{{"device_id", "K1"}}));
    peer->write(korean.first(cut));
    runEventLoopFor(pauseBetweenWrites);
    peer->write(korean.sliced(cut));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("K1", "nickname"); }));
    EXPECT_EQ(m_events.messages().back().body()->at("nickname"), "카메라 갂");
}

}  // namespace
}  // namespace data_host_testing
