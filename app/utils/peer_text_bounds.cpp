#include "app/utils/peer_text_bounds.h"

#include "app/utils/sendable_text.h"

namespace app {
namespace {

std::optional<std::string> refusal(std::string_view text) {
    if (cp949Size(text) > maxPeerTextBytes) {
        return "an id or a nickname longer than " + std::to_string(maxPeerTextBytes) + " bytes";
    }
    if (firstUnsendableCharacter(text)) {
        return std::string("an id or a nickname with a character the lights cannot take");
    }
    return std::nullopt;
}

}  // namespace

std::size_t cp949Size(std::string_view utf8) {
    std::size_t size = 0;
    for (const char byte : utf8) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            ++size;
        } else if ((value & 0xC0) != 0x80) {
            // The first byte of a character outside ASCII, which CP949 writes in two.
            size += 2;
        }
    }
    return size;
}

std::optional<std::string> peerTextRefusal(const ordelle::DataMessage& message) {
    if (std::optional<std::string> idRefusal = refusal(message.id())) {
        return idRefusal;
    }
    const ordelle::Json* body = message.body();
    if (body == nullptr || !body->is_object()) {
        return std::nullopt;
    }
    const auto nickname = body->find("nickname");
    if (nickname == body->end() || !nickname->is_string()) {
        return std::nullopt;
    }
    return refusal(nickname->get_ref<const std::string&>());
}

}  // namespace app
