#include "app/utils/message_bodies.h"

namespace app {
namespace {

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
    return {{"nickname", nickname}};
}

ordelle::Json handshakeAck1Body(const ordelle::TallyLight& light) {
    return {{"nickname", light.nickname()}, {"color", colorPair(light)}};
}

}  // namespace app
