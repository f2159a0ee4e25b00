#pragma once

#include <cstdint>

namespace socket_io {

// What one accept on a non-blocking listening socket gave.
struct AcceptOutcome {
    enum class Kind {
        accepted,
        // No connection is waiting.
        noneWaiting,
        // A connection waits, but the process has no descriptor left to take it with.
        outOfDescriptors,
        // The connection went before it was taken; the next one may be taken at once.
        lost,
        // Anything else the system refused.
        failed,
    };
    Kind kind = Kind::noneWaiting;
    // The connection's descriptor when accepted.
    std::intptr_t descriptor = -1;
};

// Takes the oldest waiting connection of a listening socket without waiting. Free of Qt, so that
// the Windows cross build compiles and tests it.
AcceptOutcome acceptDescriptor(std::intptr_t listener);

}  // namespace socket_io
