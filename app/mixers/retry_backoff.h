#pragma once

#include <algorithm>
#include <chrono>

namespace app::mixers {

// The waits between attempts to reach a lost mixer: the first is short, each next one twice the
// one before, up to the longest; a mixer that was reached starts again from the first. A mixer
// that restarts is found again within seconds, one that is gone for the day costs a connection
// attempt every few seconds and no more.
class RetryBackoff final {
public:
    RetryBackoff(std::chrono::milliseconds first, std::chrono::milliseconds longest)
        : m_first(first), m_longest(longest), m_next(first) {}

    // The wait before the next attempt; the one after it is longer.
    std::chrono::milliseconds next() {
        const std::chrono::milliseconds wait = m_next;
        m_next = std::min(m_next * 2, m_longest);
        return wait;
    }
    void reset() { m_next = m_first; }

private:
    std::chrono::milliseconds m_first;
    std::chrono::milliseconds m_longest;
    std::chrono::milliseconds m_next;
};

}  // namespace app::mixers
