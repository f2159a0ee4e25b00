#include "tools/tally_light_sim/open_file_limit.h"

namespace tally_sim {

// Windows sets no per-process limit of sockets that a program could raise.
void raiseOpenFileLimit() {}

}  // namespace tally_sim
