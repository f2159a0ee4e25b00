#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/async/post_to_loop.h"
#include "platform/mdns/windows/dns_sd_api.h"

namespace mdns {

// Hears on the loop the IPv4 addresses of the name, or none and why.
using HostLookupDone =
    std::function<void(const std::vector<std::string>& addresses, const std::string& failure)>;

// Looks the IPv4 addresses of a host name up, on a thread of its own, since
// the system's query blocks until the network answers.
void lookupHostAddresses(const DnsSdApi& api, const async::PostToLoop& post,
                         const std::string& hostName, HostLookupDone done);

}  // namespace mdns
