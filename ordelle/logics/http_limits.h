#pragma once

#include <chrono>
#include <cstdint>

namespace ordelle {

// How long a request may take, from sending to the last byte of its answer, and how
// large the answer may be. A slow or hostile service holds nothing up beyond these.
struct HttpLimits {
    std::chrono::milliseconds timeout{10'000};
    std::int64_t maxAnswerBytes = 1 << 20;
};

}  // namespace ordelle
