#include "tests/bench/round_trip_figures.h"

#include <algorithm>
#include <cmath>

namespace round_trip_bench {

Figures figuresOf(std::vector<std::chrono::nanoseconds>& samples) {
    if (samples.empty()) {
        return {};
    }
    std::ranges::sort(samples);
    const auto at = [&](double quantile) {
        const auto rank = static_cast<std::size_t>(
            std::max(1.0, std::ceil(quantile * static_cast<double>(samples.size()))));
        return std::chrono::duration<double, std::micro>(samples[rank - 1]).count();
    };
    return {at(0.5), at(0.99)};
}

}  // namespace round_trip_bench
