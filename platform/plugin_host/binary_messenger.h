#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/plugin_host/plugin_host_c_api.h"

namespace plugin_host {

using BinaryReply = std::function<void(const std::uint8_t* reply, std::size_t size)>;
using BinaryMessageHandler =
    std::function<void(const std::uint8_t* message, std::size_t size, const BinaryReply& reply)>;

// A plug-in's side of the host's messenger: raw messages by channel name. It
// keeps the handlers it sets, so that they stay with the messenger when the
// channel that set them is gone, and removes them from the host when it goes.
class BinaryMessenger final {
public:
    explicit BinaryMessenger(PluginHostMessengerRef messenger) : m_messenger(messenger) {}
    ~BinaryMessenger();
    BinaryMessenger(const BinaryMessenger&) = delete;
    BinaryMessenger& operator=(const BinaryMessenger&) = delete;

    // Sets the channel's handler, replacing the one before; an empty one
    // removes it. A message that the handler does not answer, or whose
    // handler throws, gets an empty reply: nothing is thrown back to the host.
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler);

private:
    PluginHostMessengerRef m_messenger;
    std::map<std::string, std::unique_ptr<BinaryMessageHandler>> m_handlers;
};

}  // namespace plugin_host
