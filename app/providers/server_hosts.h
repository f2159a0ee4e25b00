#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoroTask>

#include "app/providers/light_connections.h"
#include "platform/connectivity/connectivity_watch.h"
#include "platform/mdns/mdns.h"

namespace app {

// What the server is built from: the data host, the mDNS stack, the
// connectivity watch and the configuration step. The program passes the real
// ones; tests pass fakes.
struct ServerHosts {
    // The data host, reporting to whoever handles the lights' messages.
    std::function<std::unique_ptr<LightConnections>()> makeConnections;
    std::function<std::unique_ptr<mdns::MDns>()> makeMDns;
    // This machine's IPv4 addresses, by which the mDNS host recognises its own
    // advertisement.
    std::function<std::vector<std::string>()> localAddresses;
    connectivity::ConnectivityWatchFactory watchConnectivity;
    // The configuration's step beside the reboot on a network that came: the
    // version check, for as long as none has succeeded. A failure stays inside.
    std::function<QCoro::Task<void>()> initConfigUnlessInited = []() -> QCoro::Task<void> {
        co_return;
    };
};

}  // namespace app
