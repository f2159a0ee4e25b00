#include "app/utils/message_bodies.h"

#include "app/utils/sendable_text.h"

namespace app {
namespace {

// A stored name that the lights cannot take (kept in a box before peers' texts were checked)
// must still reach the light: a message that cannot be written is not sent at all, and a light
// without its handshake answer never connects. Each character that cannot go becomes a question
// mark, as code-page converters write one: the rest of the name the operator chose stays on the
// light, and the mark shows that something is missing.
std::string sentNickname(const std::string& nickname) {
    return sendableText(nickname);
}

ordelle::Json colorPair(const ordelle::TallyLight& light) {
    return {{"preview", light.previewColor()}, {"live", light.liveColor()}};
}

}  // namespace

ordelle::Json stateBody(const ordelle::TallyLight& light) {
    return {{"state", ordelle::wireName(light.deviceState())}};
}

ordelle::Json colorBody(const ordelle::TallyLight& light) {
    return {{"color", colorPair(light)}};
}

ordelle::Json nicknameBody(const std::string& nickname) {
    return {{"nickname", sentNickname(nickname)}};
}

ordelle::Json handshakeAck1Body(const ordelle::TallyLight& light) {
    return {{"nickname", sentNickname(light.nickname())}, {"color", colorPair(light)}};
}

std::optional<ordelle::Json> currentBody(ordelle::TallyProtocols type,
                                         const ordelle::TallyLight& light) {
    using ordelle::TallyProtocols;
    switch (type) {
        case TallyProtocols::state:
        case TallyProtocols::state_ack:
            return stateBody(light);
        case TallyProtocols::color:
        case TallyProtocols::color_ack:
            return colorBody(light);
        case TallyProtocols::nickname:
        case TallyProtocols::nickname_ack:
            return nicknameBody(light.nickname());
        default:
            return std::nullopt;
    }
}

}  // namespace app
