#pragma once

#include <chrono>
#include <vector>

namespace round_trip_bench {

// The median and 99th percentile of a set of durations, in microseconds.
struct Figures {
    double median = 0;
    double p99 = 0;
};

// Nearest-rank percentiles; the samples are sorted in place.
Figures figuresOf(std::vector<std::chrono::nanoseconds>& samples);

}  // namespace round_trip_bench
