#pragma once

#include <string>
#include <vector>

#include "platform/connectivity/connection_kind.h"

namespace connectivity {

// What the kernel says about one network interface, as far as telling the
// connection apart and noticing a change of its addresses need it.
struct InterfaceFacts {
    std::string name;
    bool up = false;       // administratively up
    bool running = false;  // up with a carrier
    bool loopback = false;
    std::vector<std::string> ipv4Addresses = {};  // dotted decimal, in the kernel's order
    bool wireless = false;
};

// Ethernet when a wired interface is up with a carrier and an IPv4 address,
// else Wi-Fi when a wireless one is, else no connection. A wired connection
// wins over Wi-Fi; the loopback never counts.
ConnectionKind classify(const std::vector<InterfaceFacts>& interfaces);

}  // namespace connectivity
