#include "ordelle/models/discovery.h"

namespace ordelle {

std::string toString(const MDnsDiscovery& discovery) {
    auto text = [](bool flag) {
        return flag ? std::string("true") : std::string("false");
    };
    const bool ready = discovery.browser && discovery.browser->isReady();
    const bool stopped = discovery.browser && discovery.browser->isStopped();
    return "MDnsDiscovery (ready: " + text(ready) + ", bStarted : " + text(discovery.bStarted) +
           ", isStopped: " + text(stopped) + ")";
}

}  // namespace ordelle
