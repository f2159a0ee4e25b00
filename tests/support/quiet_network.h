#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/data_message_controller.h"
#include "app/providers/server_hosts.h"
#include "platform/connectivity/fake_connectivity.h"
#include "platform/mdns/fake_mdns.h"

namespace testing_support {

// A network in memory that nobody else is on and that never reports itself:
// a server on it never reboots by itself. Tests and benchmarks of the core
// hand the message processor its messages themselves, and call a reboot when
// they want the hosts up. The network must outlive the servers built on it.
class QuietNetwork final {
public:
    // The connections report to the message processor of the server's container, as in the
    // program.
    app::ServerHosts hosts(
        state::Ref& ref, std::function<std::unique_ptr<app::LightConnections>(app::DataHostEvents&)>
                             makeConnections) {
        return app::ServerHosts{
            .makeConnections =
                [&ref, makeConnections = std::move(makeConnections)] {
                    return makeConnections(ref.notifier(app::dataMessageControllerProvider));
                },
            .makeMDns = [this] { return m_mdns.makeMDns("tally.local"); },
            .localAddresses = [] { return std::vector<std::string>{}; },
            .watchConnectivity = m_connectivity.factory(),
        };
    }

private:
    mdns::FakeMDnsNetwork m_mdns;
    connectivity::FakeConnectivity m_connectivity;
};

}  // namespace testing_support
