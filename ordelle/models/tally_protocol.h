#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ordelle {

// The message types of the protocol, in their fixed order.
enum class TallyProtocols {
    handshake,
    handshake_ack1,
    handshake_ack2,
    ping,
    pong,
    nickname,
    nickname_ack,
    color,
    color_ack,
    state,
    state_ack,
    unknown,
};

// What each message type carries: its type string on the wire, the body keys
// it requires, and the translation key that describes it in the server log.
struct ProtocolTraits {
    std::string_view type;
    std::span<const std::string_view> bodyKeys;
    std::string_view descriptionKey;
};

const ProtocolTraits& traitsOf(TallyProtocols protocol);

// The first type whose wire string equals the text; unknown otherwise (the
// empty text included).
TallyProtocols getByType(std::string_view type);

// "TallyProtocols." followed by the name.
std::string toString(TallyProtocols protocol);

}  // namespace ordelle
