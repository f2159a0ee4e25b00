#include "tools/tally_light_sim/soak_figures.h"

#include <algorithm>
#include <cstddef>

namespace tally_sim {
namespace {

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

}  // namespace

QString SoakFigures::summary() const {
    const double longest =
        roundTrips.empty() ? 0 : *std::max_element(roundTrips.begin(), roundTrips.end());
    return QStringLiteral(
               "connections: lights %1, hostile %2; requests %3, answered %4, lost %5; "
               "round trip ms: median %6, p99 %7, max %8")
        .arg(lightConnections)
        .arg(hostileConnections)
        .arg(requests)
        .arg(answered)
        .arg(lost)
        .arg(percentile(roundTrips, 0.5), 0, 'f', 2)
        .arg(percentile(roundTrips, 0.99), 0, 'f', 2)
        .arg(longest, 0, 'f', 2);
}

}  // namespace tally_sim
