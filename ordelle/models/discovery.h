#pragma once

#include <memory>
#include <string>

#include "platform/mdns/browser.h"

namespace ordelle {

// The state of the browsing of the mDNS manager: the platform's browser, if
// one was made, and whether browsing runs.
struct MDnsDiscovery {
    std::unique_ptr<mdns::Browser> browser;
    bool bStarted = false;
};

// "MDnsDiscovery (ready: false, bStarted : false, isStopped: false)"
std::string toString(const MDnsDiscovery& discovery);

}  // namespace ordelle
