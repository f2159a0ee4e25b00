#include "platform/plugin_host/method_channel.h"

#include "platform/plugin_host/standard_codec.h"

namespace plugin_host {

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const {
    if (!handler) {
        m_messenger->setMessageHandler(m_name, nullptr);
        return;
    }
    m_messenger->setMessageHandler(
        m_name, [handler = std::move(handler)](const std::uint8_t* message, std::size_t size,
                                               const BinaryReply& reply) {
            MethodCall call;
            try {
                call = decodeMethodCall(EncodableBytes(message, message + size));
            } catch (const CodecError&) {
                reply(nullptr, 0);
                return;
            }
            handler(call, std::make_unique<MethodResult>(reply));
        });
}

}  // namespace plugin_host
