#include "app/controllers/server_start.h"

#include "app/providers/config_provider.h"
#include "app/providers/server_provider.h"

namespace app {

QCoro::Task<void> checkVersionThenReboot(Config& config, Server& server) {
    co_await initConfigUnlessInited(config);
    co_await server.rebootDataHost();
}

}  // namespace app
