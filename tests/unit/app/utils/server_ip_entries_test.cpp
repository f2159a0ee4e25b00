#include "app/utils/server_ip_entries.h"

#include <gtest/gtest.h>

namespace app {
namespace {

InterfaceAddress v4(std::string text) {
    return {.text = std::move(text), .ipv4 = true};
}
InterfaceAddress v6(std::string text) {
    return {.text = std::move(text), .ipv4 = false};
}

TEST(ServerIpEntries, ListsOnlyReachableIPv4AddressesInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<NetworkInterfaceAddresses> interfaces;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"one IPv4 and one IPv6 address",
         {{"Ethernet", {v4("192.168.0.12"), v6("fd00::12")}}},
         {"Ethernet: 192.168.0.12"}},
        {"only a link-local address",
         {{"Ethernet",
           {{.text = "169.254.10.3", .ipv4 = true, .linkLocal = true},
            {.text = "fe80::1", .ipv4 = false, .linkLocal = true}}}},
         {}},
        {"loopback", {{"lo", {{.text = "127.0.0.1", .ipv4 = true, .loopback = true}}}}, {}},
        {"two addresses on one interface",
         {{"eth0", {v4("10.0.0.2"), v4("10.0.0.3")}}},
         {"eth0: 10.0.0.2", "eth0: 10.0.0.3"}},
        {"two interfaces",
         {{"Wi-Fi", {v4("192.168.1.7")}}, {"Ethernet", {v4("198.18.0.1")}}},
         {"Wi-Fi: 192.168.1.7", "Ethernet: 198.18.0.1"}},
        {"no interfaces", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serverIpEntries(c.interfaces), c.entries) << c.name;
    }
}

TEST(ServerIpEntries, TheMachinesListNamesEveryInterface) {
    for (const NetworkInterfaceAddresses& interface : listNetworkInterfaces()) {
        EXPECT_FALSE(interface.name.empty());
    }
}

}  // namespace
}  // namespace app
