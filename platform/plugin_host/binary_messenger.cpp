#include "platform/plugin_host/binary_messenger.h"

namespace plugin_host {
namespace {

void deliver(PluginHostMessengerRef messenger, const PluginHostMessage* message, void* userData) {
    const auto& handler = *static_cast<const BinaryMessageHandler*>(userData);
    const BinaryReply reply = [messenger, message](const std::uint8_t* bytes, std::size_t size) {
        PluginHostMessengerSendResponse(messenger, message->responseHandle, bytes, size);
    };
    try {
        handler(message->message, message->messageSize, reply);
    } catch (...) {
        // The host is not ours to unwind; the caller sees an empty reply.
    }
}

}  // namespace

BinaryMessenger::~BinaryMessenger() {
    for (const auto& entry : m_handlers) {
        PluginHostMessengerSetCallback(m_messenger, entry.first.c_str(), nullptr, nullptr);
    }
}

void BinaryMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler handler) {
    if (!handler) {
        PluginHostMessengerSetCallback(m_messenger, channel.c_str(), nullptr, nullptr);
        m_handlers.erase(channel);
        return;
    }
    auto kept = std::make_unique<BinaryMessageHandler>(std::move(handler));
    PluginHostMessengerSetCallback(m_messenger, channel.c_str(), deliver, kept.get());
    m_handlers.insert_or_assign(channel, std::move(kept));
}

}  // namespace plugin_host
