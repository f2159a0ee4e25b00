#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoroTask>

#include "platform/mdns/advertisement.h"
#include "platform/mdns/browser.h"

namespace mdns {

// The platform's mDNS stack: advertisements, browsing, and host names of the
// local network looked up to addresses.
class MDns {
public:
    MDns() = default;
    MDns(const MDns&) = delete;
    MDns& operator=(const MDns&) = delete;
    virtual ~MDns() = default;

    virtual std::unique_ptr<Advertisement> createAdvertisement(const std::string& name,
                                                               const std::string& type,
                                                               std::uint16_t port) = 0;
    virtual std::unique_ptr<Browser> createBrowser(const std::string& type) = 0;
    // The IPv4 addresses of a host name of the local network (a ".local" name);
    // fails when the name cannot be looked up.
    virtual QCoro::Task<std::vector<std::string>> lookupHost(const std::string& hostName) = 0;
};

// The platform's stack. On Linux: the system's avahi-daemon when one answers
// on the system bus, else a responder inside this process; on Windows: the
// system's DNS-SD API. Which one runs is written once to the debug output.
std::unique_ptr<MDns> makeMDns();

}  // namespace mdns
