#include "ordelle/models/tally_protocol.h"

#include <array>
#include <cstddef>

namespace ordelle {
namespace {

constexpr std::array<std::string_view, 1> deviceIdKeys{"device_id"};
constexpr std::array<std::string_view, 2> nicknameAndColorKeys{"nickname", "color"};
constexpr std::array<std::string_view, 1> nicknameKeys{"nickname"};
constexpr std::array<std::string_view, 1> colorKeys{"color"};
constexpr std::array<std::string_view, 1> stateKeys{"state"};
constexpr std::span<const std::string_view> noKeys{};

constexpr std::array<ProtocolTraits, 12> traits{{
    {"handshake", deviceIdKeys, "text_protocol_desc_handshake_1"},
    {"handshake_ack1", nicknameAndColorKeys, "text_protocol_desc_handshake_ack1"},
    {"handshake_ack2", nicknameAndColorKeys, "text_protocol_desc_handshake_ack2"},
    {"ping", noKeys, "text_protocol_desc_ping"},
    {"pong", noKeys, "text_protocol_desc_pong"},
    {"nickname", nicknameKeys, "text_protocol_desc_nickname"},
    {"nickname_ack", nicknameKeys, "text_protocol_desc_nickname_ack"},
    {"color", colorKeys, "text_protocol_desc_color"},
    {"color_ack", colorKeys, "text_protocol_desc_color_ack"},
    {"state", stateKeys, "text_protocol_desc_state"},
    {"state_ack", stateKeys, "text_protocol_desc_state_ack"},
    {"", noKeys, "text_protocol_desc_unknown"},
}};

}  // namespace

const ProtocolTraits& traitsOf(TallyProtocols protocol) {
    return traits.at(static_cast<std::size_t>(protocol));
}

TallyProtocols getByType(std::string_view type) {
    if (type.empty()) {
        return TallyProtocols::unknown;
    }
    for (std::size_t index = 0; index < traits.size(); ++index) {
        if (traits[index].type == type) {
            return static_cast<TallyProtocols>(index);
        }
    }
    return TallyProtocols::unknown;
}

std::string toString(TallyProtocols protocol) {
    const std::string_view type = traitsOf(protocol).type;
    return "TallyProtocols." + std::string(type.empty() ? "unknown" : type);
}

}  // namespace ordelle
