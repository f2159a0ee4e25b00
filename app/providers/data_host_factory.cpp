#include "app/providers/data_host_factory.h"

#include "app/providers/data_host.h"
#include "app/utils/settings.h"
#include "ordelle/models/server_info.h"

namespace app {

std::unique_ptr<LightConnections> makeLightConnections(DataHostEvents& events) {
    return std::make_unique<DataHost>(events, Timings{}, ordelle::ServerInfo().dataPort(),
                                      [] { return settings::maxConnection.value(); });
}

}  // namespace app
