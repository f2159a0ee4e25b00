#include "ordelle/models/data_message.h"

#include <string>

#include <gtest/gtest.h>

#include "ordelle/models/tally_protocol_manager.h"

namespace ordelle {
namespace {

DataMessage decode(std::string_view bytes, DataOrigin origin = DataOrigin::client) {
    return DataMessage::fromBytes(origin, QByteArrayView(bytes.data(), bytes.size()));
}

// Objects that decode, with whether they are valid messages and, if so, the
// id and type found.
TEST(DataMessage, ValidatesEveryMessageType) {
    struct Case {
        std::string_view json;
        bool valid;
        std::string_view id;
    };
    const Case cases[] = {
        {R"({"id":"A1","type":"pong"})", true, "A1"},
        {R"({"id":"A1","type":"ping"})", true, "A1"},
        {R"({"id":"","type":"handshake","body":{"device_id":"A1"}})", true, "A1"},
        {R"({"id":"B7","type":"handshake","body":{"device_id":"A1"}})", true, "B7"},
        {R"({"type":"handshake","body":{"device_id":"A1"}})", false, ""},
        {R"({"id":"A1","type":"handshake"})", false, ""},
        {R"({"id":"A1","type":"handshake","body":{}})", false, ""},
        {R"({"id":"A1","type":"handshake_ack1","body":{"nickname":"0","color":{}}})", true, "A1"},
        {R"({"id":"A1","type":"handshake_ack1","body":{"nickname":"0"}})", false, ""},
        {R"({"id":"A1","type":"handshake_ack2","body":{"nickname":"0","color":{}}})", true, "A1"},
        {R"({"id":"A1","type":"handshake_ack2","body":{"color":{}}})", false, ""},
        {R"({"id":"A1","type":"nickname","body":{"nickname":"Cam 2"}})", true, "A1"},
        {R"({"id":"A1","type":"nickname"})", false, ""},
        {R"({"id":"A1","type":"nickname_ack","body":{"nickname":"Cam 2"}})", true, "A1"},
        {R"({"id":"A1","type":"nickname_ack","body":{"name":"Cam 2"}})", false, ""},
        {R"({"id":"A1","type":"color","body":{"color":{"preview":1,"live":2}}})", true, "A1"},
        {R"({"id":"A1","type":"color","body":{"colour":1}})", false, ""},
        {R"({"id":"A1","type":"color_ack","body":{"color":{"preview":1,"live":2}}})", true, "A1"},
        {R"({"id":"A1","type":"color_ack"})", false, ""},
        {R"({"id":"A1","type":"state","body":{"state":"live","extra":1}})", true, "A1"},
        {R"({"id":"A1","type":"state"})", false, ""},
        {R"({"id":"A1","type":"state_ack","body":{"state":"live"}})", true, "A1"},
        {R"({"id":"A1","type":"state_ack","body":{}})", false, ""},
        {R"({"id":"A1","type":""})", false, ""},
        {R"({"id":"A1","type":"hello"})", false, ""},
        {R"({"id":"A1"})", false, ""},
        // Valid, but naming no light: the data host drops it for its empty id.
        {R"({"id":"","type":"pong"})", true, ""},
        {"{\"id\":\"A1\",\"type\":\"pong\"}\n", true, "A1"},
    };
    for (const Case& c : cases) {
        const DataMessage message = decode(c.json);
        if (c.valid) {
            EXPECT_EQ(message.error(), std::nullopt) << c.json;
            EXPECT_EQ(message.id(), c.id) << c.json;
            EXPECT_EQ(message.type(), message.message().at("type").get<std::string>()) << c.json;
        } else {
            EXPECT_EQ(message.error(), "MESSAGE IS INVALID") << c.json;
            EXPECT_EQ(message.id(), "") << c.json;
            EXPECT_EQ(message.type(), "") << c.json;
            EXPECT_TRUE(message.message().is_object()) << c.json;
            EXPECT_FALSE(message.message().empty()) << c.json;
        }
    }
}

// Blocks that fail before or inside validation: the failure is the error,
// the id and type are empty, and the object is kept when one was decoded.
TEST(DataMessage, FailuresBecomeValuesWithTheirReason) {
    struct Case {
        std::string bytes;
        std::string_view errorContains;
        bool keepsObject;
    };
    const Case cases[] = {
        {"\x80", "CP949", false},
        {"{\"id\":\"A1\",\"type\":\"pong\"}\xB0", "CP949", false},
        {"not json", "parse error", false},
        {R"({"id":"A1","type":"pong"}{"id":"A1","type":"pong"})", "parse error", false},
        {R"({"id":"A1","type":"po)", "parse error", false},
        {R"(["id","A1"])", "not a JSON object", false},
        {"", "parse error", false},
        {R"({"id":"A1","type":7})", "\"type\" is number", true},
        {R"({"id":7,"type":"pong"})", "\"id\" is number", true},
        {R"({"id":null,"type":"pong"})", "\"id\" is null", true},
        {R"({"id":"A1","type":"state","body":"live"})", "\"body\" is string", true},
        {R"({"id":"","type":"handshake","body":{"device_id":5}})", "\"device_id\" is number", true},
        {R"({"id":"A1","type":"pong","x":)" + std::string(40, '[') + std::string(40, ']') + "}",
         "nesting", false},
    };
    for (const Case& c : cases) {
        const DataMessage message = decode(c.bytes);
        ASSERT_TRUE(message.error().has_value()) << c.bytes;
        EXPECT_NE(message.error()->find(c.errorContains), std::string::npos)
            << c.bytes << " gave " << *message.error();
        EXPECT_EQ(message.id(), "");
        EXPECT_EQ(message.type(), "");
        EXPECT_EQ(message.message().empty(), !c.keepsObject) << c.bytes;
        EXPECT_EQ(toString(message), *message.error());
    }
}

TEST(DataMessage, TextFormAndBody) {
    const DataMessage state = decode(R"({"id":"A1","type":"state","body":{"state":"live"}})");
    EXPECT_EQ(toString(state), R"(A1: {"id":"A1","type":"state","body":{"state":"live"}})");
    ASSERT_NE(state.body(), nullptr);
    EXPECT_EQ(state.body()->at("state"), "live");

    const DataMessage anonymous = decode(R"({"id":"","type":"pong"})");
    EXPECT_EQ(toString(anonymous), R"(?: {"id":"","type":"pong"})");
    EXPECT_EQ(anonymous.body(), nullptr);
}

TEST(DataMessage, EqualityComparesEveryFieldAndTheObjectDeeply) {
    const std::string_view pong = R"({"id":"A1","type":"pong"})";
    EXPECT_EQ(decode(pong), decode(pong));
    EXPECT_NE(decode(pong, DataOrigin::client), decode(pong, DataOrigin::server));
    EXPECT_NE(decode(pong), decode(R"({"id":"A1","type":"pong","x":1})"));
    EXPECT_NE(decode(pong), decode(R"({"id":"A2","type":"pong"})"));
    EXPECT_EQ(toString(DataOrigin::server), "DataOrigin.server");
    EXPECT_EQ(toString(DataOrigin::client), "DataOrigin.client");
}

TEST(DataMessage, ReadsEscapesAndKoreanText) {
    // "카메라" in CP949, and the same word written as JSON escapes.
    const std::string cp949 =
        "{\"id\":\"A1\",\"type\":\"nickname\",\"body\":{\"nickname\":\"\xC4\xAB\xB8\xDE\xB6\xF3\"}"
        "}";
    const std::string escaped =
        R"({"id":"A1","type":"nickname","body":{"nickname":"\uce74\uba54\ub77c"}})";
    for (const std::string& bytes : {cp949, escaped}) {
        const DataMessage message = decode(bytes);
        ASSERT_FALSE(message.error()) << *message.error();
        EXPECT_EQ(message.body()->at("nickname").get<std::string>(), "카메라");
    }
}

}  // namespace
}  // namespace ordelle
