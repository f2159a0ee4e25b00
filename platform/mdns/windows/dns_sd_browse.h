#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/async/post_to_loop.h"
#include "platform/mdns/browser_event.h"
#include "platform/mdns/windows/dns_sd_api.h"

namespace mdns {

// Browsing for one service type with the system's DNS-SD API, and resolving
// what it finds. Every event comes on the event loop through the given post,
// none after it is gone: a service found once (Windows repeats its answers),
// lost once, resolved on request; a lost service that was resolved says where
// it was.
class DnsSdBrowse final {
public:
    // Hears why browsing cannot go on; at most once per start.
    using Failed = std::function<void(const std::string& failure)>;

    DnsSdBrowse(DnsSdApi api, async::PostToLoop post, std::string type, BrowserListener listener,
                Failed failed);
    DnsSdBrowse(const DnsSdBrowse&) = delete;
    DnsSdBrowse& operator=(const DnsSdBrowse&) = delete;
    ~DnsSdBrowse();

    void start();
    void stop();
    // The answer comes as a "resolved" event, or not at all.
    void resolve(const ServiceInfo& service);

private:
    struct Call;
    struct Resolution;
    using Key = std::tuple<std::string, std::string, std::string>;

    // Windows' threads.
    static void WINAPI onRecords(DWORD status, void* context, PDNS_RECORD records);
    static void WINAPI onResolved(DWORD status, void* context, PDNS_SERVICE_INSTANCE instance);
    // The loop.
    void onInstance(const ServiceInfo& service, bool present);
    void onResolution(const ServiceInfo& service);
    void fail(const std::string& failure);
    void failLater(const std::string& failure);

    const DnsSdApi m_api;
    const async::PostToLoop m_post;
    const std::string m_type;
    const BrowserListener m_listener;
    const Failed m_failed;
    std::shared_ptr<Call> m_call;
    std::set<Key> m_present;
    std::map<Key, ServiceInfo> m_resolved;
    std::set<std::shared_ptr<Resolution>> m_resolutions;
    bool m_failedOnce = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

}  // namespace mdns
