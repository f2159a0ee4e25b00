#include "ordelle/models/protocol_data.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_protocol_manager.h"
#include "tests/support/captured_messages.h"

namespace ordelle {
namespace {

const TallyProtocolManager& protocol() {
    return TallyProtocolManager::instance();
}

std::string bytesOf(const ProtocolData& data) {
    return data.toJsonBytes().toStdString();
}

TEST(ProtocolData, WritesTheExactBytes) {
    struct Case {
        ProtocolData data;
        std::string bytes;
    };
    const Case cases[] = {
        {protocol().makeProtocolData("A1", TallyProtocols::ping), R"({"id":"A1","type":"ping"})"},
        {protocol().makeProtocolData("A1", TallyProtocols::state, Json{{"state", "live"}}),
         R"({"id":"A1","type":"state","body":{"state":"live"}})"},
        {protocol().makeProtocolData(
             "A1", TallyProtocols::handshake_ack1,
             Json{{"nickname", "0"},
                  {"color", Json{{"preview", 4294961979U}, {"live", 4283215696U}}}}),
         R"({"id":"A1","type":"handshake_ack1","body":{"nickname":"0","color":{"preview":4294961979,"live":4283215696}}})"},
        // Only the quotation mark, the backslash and control characters are escaped.
        {protocol().makeProtocolData("A1", TallyProtocols::nickname,
                                     Json{{"nickname", "a\"b\\c\n/"}}),
         R"({"id":"A1","type":"nickname","body":{"nickname":"a\"b\\c\n/"}})"},
        // Korean is written as CP949 codes, not escapes.
        {protocol().makeProtocolData("A1", TallyProtocols::nickname, Json{{"nickname", "카메라"}}),
         "{\"id\":\"A1\",\"type\":\"nickname\",\"body\":{\"nickname\":\"\xC4\xAB\xB8\xDE\xB6\xF3\"}"
         "}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bytesOf(c.data), c.bytes);
    }
}

TEST(ProtocolData, KoreanNicknameSurvivesTheRoundTrip) {
    const ProtocolData sent = protocol().makeProtocolData("카메라-1", TallyProtocols::nickname,
                                                          Json{{"nickname", "무대 왼쪽 카메라 2"}});
    const DataMessage received = DataMessage::fromBytes(DataOrigin::server, sent.toJsonBytes());
    ASSERT_FALSE(received.error());
    EXPECT_EQ(received.id(), "카메라-1");
    EXPECT_EQ(received.type(), "nickname");
    EXPECT_EQ(received.message(), sent.toJson());
}

TEST(ProtocolData, ConstructionFailsWithTextsNamingTheKeys) {
    struct Case {
        TallyProtocols protocol;
        Json body;
        std::string text;
    };
    const Case cases[] = {
        {TallyProtocols::state, Json{{"state", "live"}, {"x", 1}},
         "invalid body length (type: state, body keys : [state], input keys : (state, x))"},
        {TallyProtocols::state, Json{{"mode", "live"}},
         "invalid key (type: state, body keys : [state], input keys : (mode))"},
        {TallyProtocols::handshake_ack1, Json{{"nickname", "0"}},
         "invalid body length (type: handshake_ack1, body keys : [nickname, color], input keys : "
         "(nickname))"},
        {TallyProtocols::ping, Json{{"x", 1}},
         "invalid body length (type: ping, body keys : [], input keys : (x))"},
        {TallyProtocols::color, Json::object(),
         "invalid body length (type: color, body keys : [color], input keys : ())"},
    };
    for (const Case& c : cases) {
        try {
            protocol().makeProtocolData("A1", c.protocol, c.body);
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const std::invalid_argument& failure) {
            EXPECT_EQ(failure.what(), c.text);
        }
    }
}

TEST(ProtocolData, TextOutsideCp949GivesNoBytesAndOneLine) {
    testing_support::CapturedMessages captured;
    const ProtocolData data = protocol().makeProtocolData("A1", TallyProtocols::nickname,
                                                          Json{{"nickname", "Cam \U0001F600"}});
    EXPECT_TRUE(data.toJsonBytes().isEmpty());
    ASSERT_EQ(captured.lines().size(), 1);
    EXPECT_TRUE(captured.lines().front().startsWith("Error occurred: "));

    // Queued again through the decoder, such bytes give a message that no
    // handler recognises.
    const DataMessage decoded = DataMessage::fromBytes(DataOrigin::server, data.toJsonBytes());
    EXPECT_TRUE(decoded.error());
    EXPECT_EQ(decoded.type(), "");
    EXPECT_EQ(decoded.id(), "");
}

}  // namespace
}  // namespace ordelle
