#pragma once

#include <functional>
#include <memory>

#include "platform/connectivity/connection_kind.h"

namespace connectivity {

using ConnectivityListener = std::function<void(ConnectionKind)>;

// A subscription to the machine's connectivity. The listener hears the
// current connection once, on the event loop soon after the subscription,
// and then each change of the connection or of the machine's IPv4 addresses;
// after an address change it may hear the same connection again. Destroying
// the watch ends the subscription.
class ConnectivityWatch {
public:
    ConnectivityWatch() = default;
    ConnectivityWatch(const ConnectivityWatch&) = delete;
    ConnectivityWatch& operator=(const ConnectivityWatch&) = delete;
    virtual ~ConnectivityWatch() = default;
};

using ConnectivityWatchFactory =
    std::function<std::unique_ptr<ConnectivityWatch>(ConnectivityListener)>;

// The platform's own watch.
std::unique_ptr<ConnectivityWatch> watchConnectivity(ConnectivityListener listener);

}  // namespace connectivity
