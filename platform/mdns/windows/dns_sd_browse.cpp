#include "platform/mdns/windows/dns_sd_browse.h"

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

#include "platform/mdns/windows/dns_sd_text.h"
#include "platform/mdns/windows/windows_context.h"

namespace mdns {
namespace {

// The most records read from one answer; a peer may send many.
constexpr int kMostRecords = 64;

struct Seen {
    InstanceName instance;
    bool present;
};

// The service instances that an answer names: a pointer record per instance,
// a time to live of zero when the instance says goodbye.
std::vector<Seen> instancesIn(const DNS_RECORDW* record) {
    std::vector<Seen> seen;
    for (int count = 0; record != nullptr && count < kMostRecords;
         ++count, record = record->pNext) {
        if (record->wType != DNS_TYPE_PTR) {
            continue;
        }
        std::optional<InstanceName> instance =
            splitInstanceName(utf8FromWide(record->Data.PTR.pNameHost));
        if (instance) {
            seen.push_back({std::move(*instance), record->dwTtl != 0});
        }
    }
    return seen;
}

ServiceInfo serviceOf(const InstanceName& instance) {
    return {.name = instance.name, .type = instance.type, .domain = instance.domain};
}

// What a resolution learnt about the service asked for: its host and port.
ServiceInfo resolvedFrom(const ServiceInfo& asked, const DNS_SERVICE_INSTANCE& instance) {
    ServiceInfo service = asked;
    std::string host = utf8FromWide(instance.pszHostName);
    if (host.ends_with('.')) {
        host.pop_back();
    }
    if (!host.empty()) {
        service.host = std::move(host);
    }
    service.port = instance.wPort;
    service.resolved = true;
    return service;
}

}  // namespace

// Where the answers of Windows go, shared with Windows for as long as it may call.
struct DnsSdBrowse::Call {
    const DnsSdApi api;
    const async::PostToLoop post;
    // Read on the loop only, where the owner also goes.
    const std::weak_ptr<int> alive;
    DnsSdBrowse* const owner;
    std::wstring query{};
    DNS_SERVICE_BROWSE_REQUEST request{};
    DNS_SERVICE_CANCEL cancel{};
};

// One service being resolved.
struct DnsSdBrowse::Resolution {
    const DnsSdApi api;
    const async::PostToLoop post;
    const std::weak_ptr<int> alive;
    DnsSdBrowse* const owner;
    const ServiceInfo asked;
    std::wstring query{};
    DNS_SERVICE_RESOLVE_REQUEST request{};
    DNS_SERVICE_CANCEL cancel{};
    // Set by Windows' answer: a resolution answered is not cancelled, since
    // its cancel handle may name what Windows has already let go.
    std::atomic<bool> answered{false};
};

void WINAPI DnsSdBrowse::onRecords(DWORD status, void* context, PDNS_RECORD records) {
    std::vector<Seen> seen;
    if (records != nullptr) {
        const std::shared_ptr<Call> call = sharedOf<Call>(context);
        seen = instancesIn(reinterpret_cast<const DNS_RECORDW*>(records));
        call->api.free(records, DnsFreeRecordList);
    }
    if (status == ERROR_CANCELLED) {
        // The one last call after a cancel, which only the owner makes: the
        // context comes back, and nobody listens any more.
        takeBack<Call>(context);
        return;
    }
    const std::shared_ptr<Call> call = sharedOf<Call>(context);
    call->post([call, status, seen = std::move(seen)] {
        if (call->alive.expired() || call->owner->m_call != call) {
            return;
        }
        if (status != ERROR_SUCCESS) {
            call->owner->fail(callFailed("DnsServiceBrowse", status));
            return;
        }
        for (const Seen& one : seen) {
            call->owner->onInstance(serviceOf(one.instance), one.present);
        }
    });
}

void WINAPI DnsSdBrowse::onResolved(DWORD status, void* context, PDNS_SERVICE_INSTANCE instance) {
    const std::shared_ptr<Resolution> resolution = std::move(*takeBack<Resolution>(context));
    resolution->answered = true;
    std::optional<ServiceInfo> resolved;
    if (instance != nullptr) {
        if (status == ERROR_SUCCESS) {
            resolved = resolvedFrom(resolution->asked, *instance);
        }
        resolution->api.freeInstance(instance);
    }
    resolution->post([resolution, resolved] {
        if (resolution->alive.expired() ||
            resolution->owner->m_resolutions.erase(resolution) == 0) {
            return;
        }
        if (resolved) {
            resolution->owner->onResolution(*resolved);
        }
    });
}

DnsSdBrowse::DnsSdBrowse(DnsSdApi api, async::PostToLoop post, std::string type,
                         BrowserListener listener, Failed failed)
    : m_api(std::move(api)),
      m_post(std::move(post)),
      m_type(std::move(type)),
      m_listener(std::move(listener)),
      m_failed(std::move(failed)) {}

DnsSdBrowse::~DnsSdBrowse() {
    m_alive.reset();
    stop();
}

void DnsSdBrowse::start() {
    if (m_call != nullptr) {
        return;
    }
    m_failedOnce = false;
    if (!m_api.missing.empty()) {
        failLater(apiMissing(m_api));
        return;
    }
    auto call =
        std::make_shared<Call>(Call{.api = m_api, .post = m_post, .alive = m_alive, .owner = this});
    call->query = wideFromUtf8(m_type + ".local");
    call->request.Version = DNS_QUERY_REQUEST_VERSION1;
    call->request.QueryName = call->query.c_str();
    call->request.pBrowseCallback = onRecords;
    call->request.pQueryContext = contextFor(call);
    const DNS_STATUS status = m_api.browse(&call->request, &call->cancel);
    if (!isPending(status)) {
        takeBack<Call>(call->request.pQueryContext);
        failLater(callFailed("DnsServiceBrowse", status));
        return;
    }
    m_call = std::move(call);
}

void DnsSdBrowse::stop() {
    for (const std::shared_ptr<Resolution>& resolution : m_resolutions) {
        if (!resolution->answered) {
            m_api.resolveCancel(&resolution->cancel);
        }
    }
    m_resolutions.clear();
    if (const std::shared_ptr<Call> call = std::exchange(m_call, nullptr)) {
        m_api.browseCancel(&call->cancel);
    }
    m_present.clear();
    m_resolved.clear();
}

void DnsSdBrowse::resolve(const ServiceInfo& service) {
    if (m_call == nullptr) {
        return;
    }
    auto resolution = std::make_shared<Resolution>(m_api, m_post, m_alive, this, service);
    resolution->query = wideFromUtf8(
        joinInstanceName({.name = service.name, .type = service.type, .domain = service.domain}));
    resolution->request.Version = DNS_QUERY_REQUEST_VERSION1;
    resolution->request.InterfaceIndex =
        service.interfaceIndex > 0 ? static_cast<ULONG>(service.interfaceIndex) : 0;
    resolution->request.QueryName = resolution->query.data();
    resolution->request.pResolveCompletionCallback = onResolved;
    resolution->request.pQueryContext = contextFor(resolution);
    if (!isPending(m_api.resolve(&resolution->request, &resolution->cancel))) {
        takeBack<Resolution>(resolution->request.pQueryContext);
        return;
    }
    m_resolutions.insert(std::move(resolution));
}

void DnsSdBrowse::onInstance(const ServiceInfo& service, bool present) {
    const Key key{service.name, service.type, service.domain};
    if (present) {
        if (m_present.insert(key).second) {
            m_listener({BrowserEventKind::found, service});
        }
        return;
    }
    if (m_present.erase(key) == 0) {
        return;
    }
    const auto known = m_resolved.find(key);
    const ServiceInfo lost = known != m_resolved.end() ? known->second : service;
    if (known != m_resolved.end()) {
        m_resolved.erase(known);
    }
    m_listener({BrowserEventKind::lost, lost});
}

void DnsSdBrowse::onResolution(const ServiceInfo& service) {
    m_resolved[Key{service.name, service.type, service.domain}] = service;
    m_listener({BrowserEventKind::resolved, service});
}

void DnsSdBrowse::fail(const std::string& failure) {
    if (!std::exchange(m_failedOnce, true) && m_failed) {
        m_failed(failure);
    }
}

void DnsSdBrowse::failLater(const std::string& failure) {
    m_post([alive = std::weak_ptr<int>(m_alive), this, failure] {
        if (!alive.expired()) {
            fail(failure);
        }
    });
}

}  // namespace mdns
