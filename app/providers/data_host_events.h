#pragma once

#include <cstdint>
#include <string>

#include "ordelle/models/data_message.h"

namespace app {

// What the data host asks of the rest of the server: where received messages
// go, how many lights count as connected, and what happens when a light's
// connection ends or a light is refused.
class DataHostEvents {
public:
    virtual ~DataHostEvents() = default;

    // A valid message with a non-empty id arrived; it is handled before this returns.
    virtual void onMessageReceived(ordelle::DataMessage message) = 0;
    // The number of lights that are not disconnected, for the connection limit.
    virtual std::int64_t connectedLightCount() = 0;
    // The recorded connection of this light ended (error, end, ping timeout).
    virtual void onLightDisconnected(const std::string& lightId) = 0;
    // The light's handshake was refused because maxConnection lights are connected.
    virtual void onConnectionRefused(const std::string& lightId, std::int64_t maxConnection) = 0;
};

}  // namespace app
