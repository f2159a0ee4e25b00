#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QTimer>

#include "ordelle/models/data_message.h"
#include "platform/socket_io/connection_set.h"

namespace app {

// Stops a timer and deletes it once the event loop is back, so that a timer may be dropped from
// its own timeout.
struct TimerDeleter {
    void operator()(QTimer* timer) const {
        timer->stop();
        timer->deleteLater();
    }
};

using TimerHandle = std::unique_ptr<QTimer, TimerDeleter>;

// A handshake under a light's id from another connection than the light's own, held while the
// light's connection is asked with a ping whether it is still there.
struct HandshakeClaim {
    socket_io::ConnectionId connection = 0;
    ordelle::DataMessage handshake;
    // Fires when the light's connection has left the ping unanswered too long.
    TimerHandle quickPing;
};

// The connection on which the data host talks to one light, and how its pings stand.
struct TallySocketInfo {
    // Where messages for the light are written: the connection in the data host's set. The data
    // host drops the record before it lets the connection go.
    socket_io::ConnectionId socket = 0;
    // Runs the ping check of the light; stops when the record is dropped.
    TimerHandle pingTimer;
    // Microseconds on the steady clock; 0 until the first ping was sent or the first pong handled.
    std::int64_t lastPingTime = 0;
    std::int64_t lastPongTime = 0;
    // Another connection that hand-shook under this id, while the light's own is pinged.
    std::optional<HandshakeClaim> claim;
};

}  // namespace app
