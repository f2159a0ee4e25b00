#pragma once

#include <string>

namespace app {

// The server's phase, in its fixed order.
enum class NetworkState {
    init,                  // nothing has happened yet
    noInternetConnection,  // no network; both hosts stopped
    rebootHosting,         // the hosts are being restarted
    dnsHostDown,           // the mDNS host is down
    dataHostDown,          // the data host is down
    allHostsDown,          // both hosts are down
    good,                  // both hosts are up
};

// "NetworkState." followed by the name.
std::string toString(NetworkState state);

}  // namespace app
