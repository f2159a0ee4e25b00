#include "app/utils/peer_text_bounds.h"

#include <string>

#include <gtest/gtest.h>

#include "ordelle/models/tally_protocol_manager.h"

namespace app {
namespace {

using ordelle::Json;
using ordelle::TallyProtocols;

ordelle::DataMessage decoded(const std::string& id, TallyProtocols type, Json body) {
    return ordelle::DataMessage::fromBytes(
        ordelle::DataOrigin::client,
        ordelle::makeProtocolData(id, type, std::move(body)).toJsonBytes());
}

std::string korean(std::size_t characters) {
    std::string text;
    for (std::size_t index = 0; index < characters; ++index) {
        text += "가";
    }
    return text;
}

TEST(PeerTextBounds, CountsTheBytesAsTheLightsWriteThem) {
    EXPECT_EQ(cp949Size(""), 0u);
    EXPECT_EQ(cp949Size("A1"), 2u);
    EXPECT_EQ(cp949Size("카메라 1"), 8u);
    EXPECT_EQ(cp949Size(korean(32)), 64u);
}

TEST(PeerTextBounds, RefusesIdsAndNicknamesLongerThan64Bytes) {
    struct Case {
        const char* what;
        ordelle::DataMessage message;
        bool refused;
    };
    const std::string id64(64, 'i');
    const std::string id65(65, 'i');
    const Case cases[] = {
        {"an id of 64 bytes", decoded(id64, TallyProtocols::handshake, {{"device_id", id64}}),
         false},
        {"an id of 65 bytes", decoded(id65, TallyProtocols::handshake, {{"device_id", id65}}),
         true},
        {"a Korean nickname of 64 bytes",
         decoded("A1", TallyProtocols::nickname, {{"nickname", korean(32)}}), false},
        {"a Korean nickname of 66 bytes",
         decoded("A1", TallyProtocols::nickname, {{"nickname", korean(33)}}), true},
        {"a long nickname in a confirmation",
         decoded("A1", TallyProtocols::handshake_ack2,
                 {{"nickname", std::string(65, 'n')}, {"color", {{"preview", 1}, {"live", 2}}}}),
         true},
        {"a message with no nickname", decoded("A1", TallyProtocols::state, {{"state", "live"}}),
         false},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.message.id().empty()) << c.what;
        EXPECT_EQ(exceedsPeerTextBounds(c.message), c.refused) << c.what;
    }
}

}  // namespace
}  // namespace app
