#include "platform/connectivity/interface_facts.h"

#include <algorithm>

namespace connectivity {

ConnectionKind classify(const std::vector<InterfaceFacts>& interfaces) {
    auto connected = [](const InterfaceFacts& facts) {
        return facts.up && facts.running && !facts.loopback && !facts.ipv4Addresses.empty();
    };
    auto connectedWired = [&](const InterfaceFacts& facts) {
        return connected(facts) && !facts.wireless;
    };
    if (std::ranges::any_of(interfaces, connectedWired)) {
        return ConnectionKind::ethernet;
    }
    if (std::ranges::any_of(interfaces, connected)) {
        return ConnectionKind::wifi;
    }
    return ConnectionKind::none;
}

}  // namespace connectivity
