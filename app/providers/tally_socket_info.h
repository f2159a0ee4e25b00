#pragma once

#include <cstdint>
#include <memory>

#include <QTimer>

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
};

}  // namespace app
