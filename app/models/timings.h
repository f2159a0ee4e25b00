#pragma once

#include <chrono>

namespace app {

// Every duration of the server in one place. The defaults are the product's;
// tests build the objects with short ones.
struct Timings {
    // How often each recorded light connection is pinged; a light that has not
    // answered the previous ping by the next one is dropped.
    std::chrono::milliseconds pingInterval{10'000};
    // How long a connection may stay open without delivering a valid message.
    std::chrono::milliseconds unrecordedConnectionGrace{30'000};
    // Pause between stopping and starting a host during a reboot.
    std::chrono::milliseconds hostRestartPause{2'000};
    // Delay before a host that failed to start is rebooted again.
    std::chrono::milliseconds hostRetryDelay{5'000};
    // How long the mDNS host browses before it advertises.
    std::chrono::milliseconds mdnsScan{8'000};
    // How long a short and a long toast stay on screen.
    std::chrono::milliseconds shortToast{2'000};
    std::chrono::milliseconds longToast{5'000};
};

}  // namespace app
