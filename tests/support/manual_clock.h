#pragma once

#include <chrono>
#include <cstdint>

#include "app/models/clock.h"

namespace testing_support {

// A clock that stands still until the test moves it. Both readings move together.
class ManualClock final : public app::Clock {
public:
    // Starts at the given wall-clock time; the steady reading starts far from zero, as a
    // machine's does, so that no reading is mistaken for "never".
    explicit ManualClock(std::int64_t msecsSinceEpoch = 1'741'338'302'045)
        : m_msecsSinceEpoch(msecsSinceEpoch) {}

    std::chrono::steady_clock::time_point now() const override { return m_now; }
    std::int64_t msecsSinceEpoch() const override { return m_msecsSinceEpoch; }

    void advance(std::chrono::milliseconds step) {
        m_now += step;
        m_msecsSinceEpoch += step.count();
    }

private:
    std::chrono::steady_clock::time_point m_now{std::chrono::hours(24 * 365)};
    std::int64_t m_msecsSinceEpoch;
};

}  // namespace testing_support
