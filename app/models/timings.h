#pragma once

#include <chrono>

#include "app/models/clock.h"

namespace app {

// Every duration of the server in one place, and the clock they are measured by. The defaults
// are the product's; tests build the objects with short ones, or with a clock they move by hand.
struct Timings {
    // How often each recorded light connection is pinged; a light that has not
    // answered the previous ping by the next one is dropped.
    std::chrono::milliseconds pingInterval{10'000};
    // How long a connection may stay open before the light on it has confirmed its handshake
    // (its "handshake_ack2"), counted from when it was let in, whatever it sends meanwhile.
    std::chrono::milliseconds unconfirmedConnectionGrace{30'000};
    // When every place for a connection without a confirmed light is taken, the oldest one that
    // has held its place this long makes room for a new one: a light confirms within a round trip
    // of its arrival, so it is never the one that goes.
    std::chrono::milliseconds unconfirmedConnectionAge{1'000};
    // A handshake under the id of a light whose connection is still open: the old connection is
    // pinged, and the handshake is taken only when no pong comes back within this time.
    std::chrono::milliseconds quickPingTimeout{1'000};
    // How long the listener rests when an accept failed because no descriptor was left.
    std::chrono::milliseconds acceptRest{200};
    // How long a message may take to arrive whole before what was read of it is dropped and the
    // connection is read on from the next message. Longer than a light's lost segment takes to
    // come again; well short of the ping interval, so that a pong held behind a broken message is
    // still read before the next check.
    std::chrono::milliseconds unfinishedMessageWait{2'000};
    // Pause between stopping and starting a host during a reboot.
    std::chrono::milliseconds hostRestartPause{2'000};
    // Delay before a host that failed to start is rebooted again.
    std::chrono::milliseconds hostRetryDelay{5'000};
    // How long the mDNS host browses before it advertises.
    std::chrono::milliseconds mdnsScan{8'000};
    // How long a short and a long toast stay on screen.
    std::chrono::milliseconds shortToast{2'000};
    std::chrono::milliseconds longToast{5'000};
    // The registry of lights is stored whole, so its writes are gathered: at most one in this
    // time, the first change after a quiet stretch at once and the changes that follow it
    // together when the time is over. Half a second: a flood of nicknames costs two writes a
    // second, and a crash loses at most the last half second of changes.
    std::chrono::milliseconds registryWriteInterval{500};
    // The first and the longest wait before a lost vision mixer is tried again (the waits double
    // in between): a mixer that restarts is found within seconds, and one that is gone costs an
    // attempt every ten seconds.
    std::chrono::milliseconds mixerRetryFirst{1'000};
    std::chrono::milliseconds mixerRetryLongest{10'000};
    // How often the web host pings each tally page's WebSocket; a page that has not answered
    // the previous ping by the next one is closed.
    std::chrono::milliseconds pagePingInterval{10'000};
    // How long a browser's HTTP exchange with the web host may take, from its connection to the
    // end of the answer.
    std::chrono::milliseconds pageIdleTimeout{30'000};
    // Not owned; the machine's clock unless a test gives its own.
    const Clock* clock = &systemClock();
};

}  // namespace app
