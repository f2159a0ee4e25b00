#include <memory>

#include "app/controllers/data_message_controller.h"
#include "app/providers/config_provider.h"
#include "app/providers/data_host_factory.h"
#include "app/providers/server_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/web/data_host_with_pages.h"
#include "ordelle/utils/local_ipv4_addresses.h"

// The server as the program runs it: the real hosts, and a data host that reports to the message
// processor, with the web host of the tally pages beside it. Kept apart from the Server itself,
// which knows nothing of who handles the lights' messages, so that the processor can reach the
// server without the two including each other.

namespace app {

const state::Provider<Server> serverProvider{
    "serverProvider", [](state::Ref& ref) {
        return std::make_unique<Server>(
            ref, ServerHosts{
                     // The data host reports to the message processor, made here with it; the pages
                     // start and stop with it.
                     .makeConnections = [&ref]() -> std::unique_ptr<LightConnections> {
                         return std::make_unique<web::DataHostWithPages>(
                             makeLightConnections(ref.notifier(dataMessageControllerProvider)),
                             ref.notifier(tallyLightsProvider));
                     },
                     .makeMDns = mdns::makeMDns,
                     .localAddresses = ordelle::localIPv4Addresses,
                     .watchConnectivity = connectivity::watchConnectivity,
                     .initConfigUnlessInited =
                         [&ref] { return initConfigUnlessInited(ref.notifier(configProvider)); },
                 });
    }};

}  // namespace app
