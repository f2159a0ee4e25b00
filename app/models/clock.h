#pragma once

#include <chrono>
#include <cstdint>

namespace app {

// Where the server reads the time. Durations (pings, grace times, how long a connection has
// been silent) come from a clock that only goes forward; time stamps that the operator reads come
// from the wall clock. Tests put a clock of their own in its place and move it by hand.
class Clock {
public:
    virtual ~Clock() = default;

    // Only goes forward, also when someone sets the machine's date.
    virtual std::chrono::steady_clock::time_point now() const = 0;
    // Milliseconds since the epoch, UTC.
    virtual std::int64_t msecsSinceEpoch() const = 0;
};

// The machine's clocks; lives as long as the program.
const Clock& systemClock();

}  // namespace app
