#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/async/post_to_loop.h"
#include "platform/mdns/mdns.h"
#include "platform/mdns/windows/dns_sd_api.h"

namespace mdns {

// The mDNS facility over the system's DNS-SD API: the coroutines of the
// interface, waiting for what the registration, browse and lookup report on
// the loop. On a Windows without the API every operation fails with the
// names of the calls it lacks.
class DnsSdMDns final : public MDns {
public:
    DnsSdMDns(DnsSdApi api, async::PostToLoop post);

    std::unique_ptr<Advertisement> createAdvertisement(const std::string& name,
                                                       const std::string& type,
                                                       std::uint16_t port) override;
    std::unique_ptr<Browser> createBrowser(const std::string& type) override;
    QCoro::Task<std::vector<std::string>> lookupHost(const std::string& hostName) override;

private:
    const DnsSdApi m_api;
    const async::PostToLoop m_post;
};

// Posts to the application's event loop.
void postToApplication(std::function<void()> function);

}  // namespace mdns
