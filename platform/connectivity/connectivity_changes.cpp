#include "platform/connectivity/connectivity_changes.h"

namespace connectivity {

std::optional<ConnectivityChanges::Report> ConnectivityChanges::afterReading(
    const std::vector<InterfaceFacts>& interfaces) {
    const ConnectionKind kind = classify(interfaces);
    AddressesByInterface addresses;
    for (const InterfaceFacts& facts : interfaces) {
        // An interface that comes or goes without an address changes no address.
        if (!facts.ipv4Addresses.empty()) {
            addresses.emplace_back(facts.name, facts.ipv4Addresses);
        }
    }
    const bool kindChanged = m_kind != kind;
    if (!kindChanged && addresses == m_addresses) {
        return std::nullopt;
    }
    m_kind = kind;
    m_addresses = std::move(addresses);
    return Report{.kind = kind, .kindChanged = kindChanged};
}

}  // namespace connectivity
