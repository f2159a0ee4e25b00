// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
// clang-format on

#include "platform/connectivity/read_interface_facts.h"

#include <vector>

namespace connectivity {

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
            .hasIPv4 = adapter->FirstUnicastAddress != nullptr,
            .wireless = adapter->IfType == IF_TYPE_IEEE80211,
        });
    }
    return all;
}

}  // namespace connectivity
