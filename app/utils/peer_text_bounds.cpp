#include "app/utils/peer_text_bounds.h"

namespace app {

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

bool exceedsPeerTextBounds(const ordelle::DataMessage& message) {
    if (cp949Size(message.id()) > maxPeerTextBytes) {
        return true;
    }
    const ordelle::Json* body = message.body();
    if (body == nullptr || !body->is_object()) {
        return false;
    }
    const auto nickname = body->find("nickname");
    return nickname != body->end() && nickname->is_string() &&
           cp949Size(nickname->get_ref<const std::string&>()) > maxPeerTextBytes;
}

}  // namespace app
