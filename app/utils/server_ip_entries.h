#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

// One address of a network interface, as the platform reports it.
struct InterfaceAddress {
    std::string text;  // dotted decimal, or the IPv6 form
    bool ipv4 = false;
    bool loopback = false;
    bool linkLocal = false;
};

struct NetworkInterfaceAddresses {
    std::string name;
    std::vector<InterfaceAddress> addresses;
};

// The machine's interfaces with their addresses, in the platform's order.
std::vector<NetworkInterfaceAddresses> listNetworkInterfaces();
using InterfaceLister = std::function<std::vector<NetworkInterfaceAddresses>()>;

// Where lights can reach the server: "<interface>: <address>" for every IPv4 address that is
// neither loopback nor link-local, interface by interface, address by address.
std::vector<std::string> serverIpEntries(const std::vector<NetworkInterfaceAddresses>& interfaces);

}  // namespace app
