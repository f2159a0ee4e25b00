#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace tally_sim {

// What a soak run counted: how often the lights reached the server and whether every question
// a well-behaved light asked was answered.
struct SoakFigures {
    std::int64_t lightConnections = 0;
    std::int64_t hostileConnections = 0;
    // State requests and handshakes of well-behaved lights, and the answers they got.
    std::int64_t requests = 0;
    std::int64_t answered = 0;
    // Requests left without an answer for longer than a light waits, on a connection that the
    // light had not given up.
    std::int64_t lost = 0;
    // Milliseconds from each request to its answer.
    std::vector<double> roundTrips;

    // One line: the counts, and the round trips' median, 99th percentile and maximum.
    QString summary() const;
};

}  // namespace tally_sim
