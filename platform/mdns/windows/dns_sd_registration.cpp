#include "platform/mdns/windows/dns_sd_registration.h"

#include <optional>
#include <utility>

#include "platform/mdns/next_service_name.h"
#include "platform/mdns/windows/dns_sd_text.h"
#include "platform/mdns/windows/windows_context.h"

namespace mdns {
namespace {

// How many times a taken name is renamed before the start gives up.
constexpr int kMostRenames = 20;

// The answers that say another service holds the name.
bool nameTaken(DWORD status) {
    return status == DNS_ERROR_RCODE_YXDOMAIN || status == ERROR_ALREADY_EXISTS;
}

}  // namespace

// One registration with Windows: the instance it registered, which the
// deregistration names again, and where its answers go.
struct DnsSdRegistration::Call {
    Call(const DnsSdApi& calls, async::PostToLoop poster, std::weak_ptr<int> ownerAlive,
         DnsSdRegistration* registration)
        : api(calls), post(std::move(poster)), alive(std::move(ownerAlive)), owner(registration) {}
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call() {
        if (instance != nullptr) {
            api.freeInstance(instance);
        }
    }

    const DnsSdApi api;
    const async::PostToLoop post;
    // Read on the loop only, where the owner also goes.
    const std::weak_ptr<int> alive;
    DnsSdRegistration* const owner;
    PDNS_SERVICE_INSTANCE instance = nullptr;
    DNS_SERVICE_REGISTER_REQUEST request{};
    DNS_SERVICE_REGISTER_REQUEST withdrawal{};
    DNS_SERVICE_CANCEL cancel{};
};

// The answer to a registration, taken to the loop. An answer that finds the
// registration stopped or gone withdraws what Windows registered.
void WINAPI DnsSdRegistration::onRegistered(DWORD status, void* context,
                                            PDNS_SERVICE_INSTANCE instance) {
    const auto held = takeBack<Call>(context);
    Call& call = **held;
    std::string confirmedName;
    if (instance != nullptr) {
        const std::optional<InstanceName> parts =
            splitInstanceName(utf8FromWide(instance->pszInstanceName));
        if (parts) {
            confirmedName = parts->name;
        }
        call.api.freeInstance(instance);
    }
    call.post([call = *held, status, confirmedName] {
        if (!call->alive.expired() && call->owner->m_call == call) {
            call->owner->onAnswer(status, confirmedName);
        } else if (status == ERROR_SUCCESS) {
            withdraw(call);
        }
    });
}

// The end of a withdrawal; nothing waits for it.
void WINAPI DnsSdRegistration::onWithdrawn(DWORD, void* context, PDNS_SERVICE_INSTANCE instance) {
    const auto held = takeBack<Call>(context);
    if (instance != nullptr) {
        (*held)->api.freeInstance(instance);
    }
}

void DnsSdRegistration::withdraw(const std::shared_ptr<Call>& call) {
    call->withdrawal = call->request;
    call->withdrawal.pRegisterCompletionCallback = onWithdrawn;
    call->withdrawal.pQueryContext = contextFor(call);
    if (!isPending(call->api.deregisterService(&call->withdrawal, nullptr))) {
        takeBack<Call>(call->withdrawal.pQueryContext);
    }
}

DnsSdRegistration::DnsSdRegistration(DnsSdApi api, async::PostToLoop post, std::string name,
                                     std::string type, std::uint16_t port, std::string hostName)
    : m_api(std::move(api)),
      m_post(std::move(post)),
      m_name(std::move(name)),
      m_type(std::move(type)),
      m_port(port),
      m_hostName(std::move(hostName)) {}

DnsSdRegistration::~DnsSdRegistration() {
    m_alive.reset();
    stop();
}

void DnsSdRegistration::start(Done done) {
    m_done = std::move(done);
    m_renames = 0;
    if (!m_api.missing.empty()) {
        finish(apiMissing(m_api));
        return;
    }
    submit();
}

void DnsSdRegistration::submit() {
    auto call = std::make_shared<Call>(m_api, m_post, m_alive, this);
    const std::wstring instanceName =
        wideFromUtf8(joinInstanceName({.name = m_name, .type = m_type, .domain = "local"}));
    const std::wstring hostName = wideFromUtf8(m_hostName);
    call->instance = m_api.constructInstance(instanceName.c_str(), hostName.c_str(), nullptr,
                                             nullptr, m_port, 0, 0, 0, nullptr, nullptr);
    if (call->instance == nullptr) {
        finish("DnsServiceConstructInstance refused the service " + m_name);
        return;
    }
    call->request.Version = DNS_QUERY_REQUEST_VERSION1;
    call->request.pServiceInstance = call->instance;
    call->request.pRegisterCompletionCallback = onRegistered;
    call->request.pQueryContext = contextFor(call);
    const DWORD status = m_api.registerService(&call->request, &call->cancel);
    if (!isPending(status)) {
        takeBack<Call>(call->request.pQueryContext);
        finish(callFailed("DnsServiceRegister", status));
        return;
    }
    m_call = std::move(call);
}

void DnsSdRegistration::onAnswer(DWORD status, const std::string& confirmedName) {
    if (status == ERROR_SUCCESS) {
        m_registered = true;
        if (!confirmedName.empty()) {
            m_name = confirmedName;
        }
        finish({});
    } else if (nameTaken(status) && m_renames < kMostRenames) {
        ++m_renames;
        m_call.reset();
        m_name = nextServiceName(m_name);
        submit();
    } else {
        m_call.reset();
        finish(callFailed("DnsServiceRegister", status));
    }
}

void DnsSdRegistration::finish(const std::string& failure) {
    m_post([alive = std::weak_ptr<int>(m_alive), this, failure] {
        if (!alive.expired() && m_done) {
            std::exchange(m_done, nullptr)(failure);
        }
    });
}

void DnsSdRegistration::stop() {
    m_done = nullptr;
    const std::shared_ptr<Call> call = std::exchange(m_call, nullptr);
    if (call != nullptr && std::exchange(m_registered, false)) {
        withdraw(call);
    }
}

std::string thisHostName() {
    wchar_t name[256] = {};
    DWORD length = 256;
    if (GetComputerNameExW(ComputerNameDnsHostname, name, &length) == 0) {
        return {};
    }
    return utf8FromWide(name, length) + ".local";
}

}  // namespace mdns
