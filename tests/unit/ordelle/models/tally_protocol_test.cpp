#include "ordelle/models/tally_protocol.h"

#include <vector>

#include <gtest/gtest.h>

namespace ordelle {
namespace {

TEST(TallyProtocols, EveryTypeWithItsWireStringBodyKeysAndDescription) {
    struct Case {
        TallyProtocols protocol;
        std::string_view type;
        std::vector<std::string_view> bodyKeys;
        std::string_view descriptionKey;
    };
    const Case cases[] = {
        {TallyProtocols::handshake, "handshake", {"device_id"}, "text_protocol_desc_handshake_1"},
        {TallyProtocols::handshake_ack1,
         "handshake_ack1",
         {"nickname", "color"},
         "text_protocol_desc_handshake_ack1"},
        {TallyProtocols::handshake_ack2,
         "handshake_ack2",
         {"nickname", "color"},
         "text_protocol_desc_handshake_ack2"},
        {TallyProtocols::ping, "ping", {}, "text_protocol_desc_ping"},
        {TallyProtocols::pong, "pong", {}, "text_protocol_desc_pong"},
        {TallyProtocols::nickname, "nickname", {"nickname"}, "text_protocol_desc_nickname"},
        {TallyProtocols::nickname_ack,
         "nickname_ack",
         {"nickname"},
         "text_protocol_desc_nickname_ack"},
        {TallyProtocols::color, "color", {"color"}, "text_protocol_desc_color"},
        {TallyProtocols::color_ack, "color_ack", {"color"}, "text_protocol_desc_color_ack"},
        {TallyProtocols::state, "state", {"state"}, "text_protocol_desc_state"},
        {TallyProtocols::state_ack, "state_ack", {"state"}, "text_protocol_desc_state_ack"},
        {TallyProtocols::unknown, "", {}, "text_protocol_desc_unknown"},
    };
    for (const Case& c : cases) {
        const ProtocolTraits& traits = traitsOf(c.protocol);
        EXPECT_EQ(traits.type, c.type);
        EXPECT_EQ(std::vector<std::string_view>(traits.bodyKeys.begin(), traits.bodyKeys.end()),
                  c.bodyKeys)
            << c.type;
        EXPECT_EQ(traits.descriptionKey, c.descriptionKey);
        EXPECT_EQ(getByType(c.type), c.protocol) << c.type;
    }
}

TEST(TallyProtocols, UnrecognisedTypesAreUnknown) {
    for (std::string_view type : {"", "HANDSHAKE", "handshake ", "pingpong", "unknown"}) {
        EXPECT_EQ(getByType(type), TallyProtocols::unknown) << type;
    }
}

TEST(TallyProtocols, TextFormNamesTheValue) {
    EXPECT_EQ(toString(TallyProtocols::handshake_ack1), "TallyProtocols.handshake_ack1");
    EXPECT_EQ(toString(TallyProtocols::unknown), "TallyProtocols.unknown");
}

}  // namespace
}  // namespace ordelle
