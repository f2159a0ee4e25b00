#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ordelle {

// The constant description of this server as lights find it.
class ServerInfo {
public:
    // The advertised service name, also the name looked for when browsing.
    std::string_view hostName() const noexcept { return "tally_light_server"; }
    std::string_view mDNSServiceType() const noexcept { return "_dns-service._tcp"; }
    // Carried in the value only: nothing binds to it or sends it.
    std::string_view ip() const noexcept { return "127.0.0.1"; }
    // The port of the data host, advertised with the service.
    std::uint16_t dataPort() const noexcept { return 5123; }

    friend bool operator==(const ServerInfo&, const ServerInfo&) = default;
};

// "ServerInfo(hostName: ..., mDNSServiceType: ..., ip: ..., dataPort: 5123)"
std::string toString(const ServerInfo& info);

}  // namespace ordelle
