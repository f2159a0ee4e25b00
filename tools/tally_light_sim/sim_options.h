#pragma once

#include <chrono>
#include <optional>

#include <QCommandLineParser>
#include <QString>

#include "tools/tally_light_sim/light_swarm.h"
#include "tools/tally_light_sim/soak_run.h"

namespace tally_sim {

struct SimOptions {
    SwarmOptions swarm;
    // Stop after this long; without it, the program ends when every connection has ended.
    std::optional<std::chrono::milliseconds> duration;
    // Set for a soak run instead of a swarm; then the swarm's host, port, id, count and
    // duration are the soak's.
    std::optional<SoakOptions> soak;
};

// Declares the options and the help text of the simulator.
void addOptions(QCommandLineParser& parser);

// The options as given, or the text of what is wrong with them.
struct ReadOptions {
    std::optional<SimOptions> options;
    QString error;
};
ReadOptions readOptions(const QCommandLineParser& parser);

}  // namespace tally_sim
