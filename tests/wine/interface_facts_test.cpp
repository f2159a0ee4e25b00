// readInterfaceFacts over the IP helper, as Wine maps the machine's interfaces onto it.
#include "platform/connectivity/interface_facts.h"

#include <algorithm>
#include <vector>

#include "platform/connectivity/read_interface_facts.h"
#include "tests/wine/checks.h"

int main() {
    Checks checks("interface_facts_test");
    const std::vector<connectivity::InterfaceFacts> facts = connectivity::readInterfaceFacts();

    checks.expect(!facts.empty(), "the interfaces are read");
    checks.expect(std::ranges::all_of(facts, [](const auto& one) { return !one.name.empty(); }),
                  "every interface has its name");
    const auto loopback = std::ranges::find_if(facts, [](const auto& one) { return one.loopback; });
    checks.expect(loopback != facts.end(), "the loopback is among them");
    if (loopback != facts.end()) {
        checks.expect(loopback->up && loopback->running, "the loopback is up");
        checks.expect(std::ranges::find(loopback->ipv4Addresses, "127.0.0.1") !=
                          loopback->ipv4Addresses.end(),
                      "the loopback has its IPv4 address, in dotted decimal");
        checks.expect(!loopback->wireless, "the loopback is not wireless");
        // The loopback alone never makes a connection.
        checks.expect(connectivity::classify({*loopback}) == connectivity::ConnectionKind::none,
                      "the loopback alone is no connection");
    }
    return checks.finish();
}
