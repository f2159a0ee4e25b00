#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mdns {

// One service as the platform reports it while browsing. `host` (the host
// name that the service runs on) and `port` are known once it is resolved.
struct ServiceInfo {
    std::string name{};
    std::string type{};
    std::string domain{};
    std::optional<std::string> host{};
    std::uint16_t port = 0;
    bool resolved = false;
    // Where the platform saw it; a resolution asks there.
    int interfaceIndex = -1;

    friend bool operator==(const ServiceInfo&, const ServiceInfo&) = default;
};

// "{name: tally_light_server, type: _dns-service._tcp, host: box.local, port: 5123}"
std::string describe(const ServiceInfo& service);

}  // namespace mdns
