#include "platform/connectivity/read_interface_facts.h"

#include <ifaddrs.h>
#include <net/if.h>
// After net/if.h, which defines what the kernel header would define again.
#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <linux/wireless.h>
#include <memory>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace connectivity {
namespace {

// The kernel answers the wireless-extensions name query only for wireless
// devices; it works in any network namespace, unlike the files under /sys,
// which show the namespace sysfs was mounted in.
bool isWireless(int probe, const std::string& name) {
    iwreq request{};
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    return ioctl(probe, SIOCGIWNAME, &request) == 0;
}

std::string dottedDecimal(const sockaddr* address) {
    std::array<char, INET_ADDRSTRLEN> text{};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text.data(),
              text.size());
    return text.data();
}

InterfaceFacts& factsFor(std::vector<InterfaceFacts>& all, const std::string& name) {
    auto found = std::ranges::find(all, name, &InterfaceFacts::name);
    if (found != all.end()) {
        return *found;
    }
    return all.emplace_back(InterfaceFacts{.name = name});
}

}  // namespace

std::vector<InterfaceFacts> readInterfaceFacts() {
    std::vector<InterfaceFacts> all;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return all;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, freeifaddrs);
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        InterfaceFacts& facts = factsFor(all, entry->ifa_name);
        facts.up = (entry->ifa_flags & IFF_UP) != 0;
        facts.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        facts.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            facts.ipv4Addresses.push_back(dottedDecimal(entry->ifa_addr));
        }
    }
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) {
        for (InterfaceFacts& facts : all) {
            facts.wireless = isWireless(probe, facts.name);
        }
        close(probe);
    }
    return all;
}

}  // namespace connectivity
