#pragma once

#include <memory>

#include "app/providers/data_host_events.h"
#include "app/providers/light_connections.h"

namespace app {

// The real data host of the program, listening on the data port.
std::unique_ptr<LightConnections> makeLightConnections(DataHostEvents& events);

}  // namespace app
