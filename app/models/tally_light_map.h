#pragma once

#include <string>

#include "ordelle/models/tally_light.h"
#include "ordelle/utils/ordered_map.h"

namespace app {

// Every light the server has met, by device id, in the order they were met.
using TallyLightMap = ordelle::OrderedMap<std::string, ordelle::TallyLight>;

}  // namespace app
