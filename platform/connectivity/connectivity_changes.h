#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/connectivity/connection_kind.h"
#include "platform/connectivity/interface_facts.h"

namespace connectivity {

// Decides, reading by reading of the interfaces, what a watch tells its listener. The listener
// hears the connection when it changed, and hears it again, unchanged, when only the machine's
// IPv4 addresses changed: the window lists those addresses, and a DHCP lease or an address
// added by hand changes them while the connection stays what it was.
class ConnectivityChanges final {
public:
    struct Report {
        ConnectionKind kind;
        // False when only the addresses changed.
        bool kindChanged;

        bool operator==(const Report&) const = default;
    };

    // Nothing when neither the connection nor an address changed since the last reading; the
    // first reading is always reported.
    std::optional<Report> afterReading(const std::vector<InterfaceFacts>& interfaces);

private:
    using AddressesByInterface = std::vector<std::pair<std::string, std::vector<std::string>>>;

    std::optional<ConnectionKind> m_kind;
    AddressesByInterface m_addresses;
};

}  // namespace connectivity
