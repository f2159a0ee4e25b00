#pragma once

#include <string>

namespace connectivity {

// How the machine is connected, as the server tells networks apart. Every
// other kind the platform knows (mobile data, a VPN, Bluetooth) is `other`.
enum class ConnectionKind {
    ethernet,
    wifi,
    none,
    other,
};

// "ConnectivityResult.ethernet", "ConnectivityResult.none", ...
std::string toString(ConnectionKind kind);

}  // namespace connectivity
