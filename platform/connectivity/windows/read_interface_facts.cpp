// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
// clang-format on

#include "platform/connectivity/read_interface_facts.h"

#include <array>
#include <string>
#include <vector>

namespace connectivity {
namespace {

std::vector<std::string> ipv4AddressesOf(const IP_ADAPTER_ADDRESSES& adapter) {
    std::vector<std::string> addresses;
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter.FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
        const SOCKADDR* address = unicast->Address.lpSockaddr;
        if (address == nullptr || address->sa_family != AF_INET) {
            continue;
        }
        std::array<char, INET_ADDRSTRLEN> text{};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text.data(),
                  text.size());
        addresses.emplace_back(text.data());
    }
    return addresses;
}

}  // namespace

std::vector<InterfaceFacts> readInterfaceFacts() {
    std::vector<InterfaceFacts> all;
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list can grow between the two calls; a few attempts settle it.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(
            AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
            nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != NO_ERROR) {
        return all;
    }
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
         adapter = adapter->Next) {
        const bool up = adapter->OperStatus == IfOperStatusUp;
        all.push_back(InterfaceFacts{
            .name = adapter->AdapterName,
            .up = up,
            .running = up,
            .loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK,
            .ipv4Addresses = ipv4AddressesOf(*adapter),
            .wireless = adapter->IfType == IF_TYPE_IEEE80211,
        });
    }
    return all;
}

}  // namespace connectivity
