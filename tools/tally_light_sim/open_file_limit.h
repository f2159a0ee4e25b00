#pragma once

namespace tally_sim {

// Raises this process's limit of open files to the most it may have, so that a swarm of a
// thousand lights does not run out of sockets at the usual default of 1024.
void raiseOpenFileLimit();

}  // namespace tally_sim
