#include "app/utils/peer_text_bounds.h"

#include <optional>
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

// A message as a peer may write it, JSON escapes and all.
ordelle::DataMessage written(const std::string& json) {
    return ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client,
                                           QByteArrayView(json.data(), json.size()));
}

TEST(PeerTextBounds, RefusesIdsAndNicknamesThatAreTooLongOrThatTheLightsCannotTake) {
    const std::string tooLong = "an id or a nickname longer than 64 bytes";
    const std::string unsendable = "an id or a nickname with a character the lights cannot take";
    struct Case {
        const char* what;
        ordelle::DataMessage message;
        std::optional<std::string> refusal;
    };
    const std::string id64(64, 'i');
    const std::string id65(65, 'i');
    const Case cases[] = {
        {"an id of 64 bytes", decoded(id64, TallyProtocols::handshake, {{"device_id", id64}}),
         std::nullopt},
        {"an id of 65 bytes", decoded(id65, TallyProtocols::handshake, {{"device_id", id65}}),
         tooLong},
        {"a Korean nickname of 64 bytes",
         decoded("A1", TallyProtocols::nickname, {{"nickname", korean(32)}}), std::nullopt},
        {"a Korean nickname of 66 bytes",
         decoded("A1", TallyProtocols::nickname, {{"nickname", korean(33)}}), tooLong},
        {"a long nickname in a confirmation",
         decoded("A1", TallyProtocols::handshake_ack2,
                 {{"nickname", std::string(65, 'n')}, {"color", {{"preview", 1}, {"live", 2}}}}),
         tooLong},
        {"a message with no nickname", decoded("A1", TallyProtocols::state, {{"state", "live"}}),
         std::nullopt},
        {"a nickname with an emoji",
         written(R"({"id":"A1","type":"nickname","body":{"nickname":"Cam \ud83d\ude00"}})"),
         unsendable},
        {"a nickname with a character outside the code page",
         written(R"({"id":"A1","type":"nickname","body":{"nickname":"Jos\u00e9"}})"), unsendable},
        {"a nickname with a new line",
         written(R"({"id":"A1","type":"nickname","body":{"nickname":"Cam\n1"}})"), unsendable},
        {"a nickname with an escape character",
         written(R"({"id":"A1","type":"nickname","body":{"nickname":"\u001b[31mCam"}})"),
         unsendable},
        {"a nickname with a next line",
         written(R"({"id":"A1","type":"nickname","body":{"nickname":"Cam\u0085"}})"), unsendable},
        {"an id with an emoji", written(R"({"id":"\ud83c\udfa5","type":"pong"})"), unsendable},
        {"a device id with a tab",
         written(R"({"id":"","type":"handshake","body":{"device_id":"A\t1"}})"), unsendable},
        {"Korean and symbols",
         written(
             R"({"id":"\uce74\uba54\ub77c","type":"nickname","body":{"nickname":"\u2605 <b>&"}})"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.message.id().empty()) << c.what;
        EXPECT_EQ(peerTextRefusal(c.message), c.refusal) << c.what;
    }
}

}  // namespace
}  // namespace app
