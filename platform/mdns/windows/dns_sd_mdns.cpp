#include "platform/mdns/windows/dns_sd_mdns.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>

#include "platform/async/pauses.h"
#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/mdns/windows/dns_sd_browse.h"
#include "platform/mdns/windows/dns_sd_host_lookup.h"
#include "platform/mdns/windows/dns_sd_registration.h"

Q_LOGGING_CATEGORY(lcDnsSd, "tally.dnssd")

namespace mdns {
namespace {

using namespace std::chrono_literals;

// How long the network may take to take an advertisement, and a host name
// to be looked up.
constexpr std::chrono::milliseconds kEstablish = 10s;
constexpr std::chrono::milliseconds kLookup = 6s;

void requireApi(const DnsSdApi& api) {
    if (!api.missing.empty()) {
        throw std::runtime_error(apiMissing(api));
    }
}

class DnsSdAdvertisement final : public Advertisement {
public:
    DnsSdAdvertisement(const DnsSdApi& api, const async::PostToLoop& post, const std::string& name,
                       const std::string& type, std::uint16_t port)
        : m_api(api), m_registration(api, post, name, type, port, thisHostName()) {}
    ~DnsSdAdvertisement() override {
        // A start still waiting wakes up, sees this gone and fails.
        m_lifetime.reset();
        m_changes.wakeAll();
    }

    QCoro::Task<void> ready() override {
        requireApi(m_api);
        co_return;
    }

    QCoro::Task<void> start() override {
        if (m_stopped) {
            throw std::runtime_error("the advertisement was stopped");
        }
        m_outcome.reset();
        m_registration.start([this](const std::string& failure) {
            m_outcome = failure;
            m_changes.wakeAll();
        });
        const std::weak_ptr<int> stillHere = m_lifetime;
        const auto deadline = std::chrono::steady_clock::now() + kEstablish;
        while (!m_outcome) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms) {
                m_registration.stop();
                throw std::runtime_error("the network did not take the advertisement in time");
            }
            co_await m_changes.pause(left);
            if (stillHere.expired() || m_stopped) {
                throw std::runtime_error("the advertisement was stopped");
            }
        }
        if (!m_outcome->empty()) {
            throw std::runtime_error("the advertisement failed: " + *m_outcome);
        }
    }

    QCoro::Task<void> stop() override {
        m_registration.stop();
        m_stopped = true;
        m_changes.wakeAll();
        co_return;
    }

    bool isReady() const override { return m_registration.isRegistered() && !m_stopped; }
    bool isStopped() const override { return m_stopped; }

private:
    const DnsSdApi m_api;
    DnsSdRegistration m_registration;
    std::optional<std::string> m_outcome;
    bool m_stopped = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    async::Pauses m_changes;
};

class DnsSdBrowser final : public Browser {
public:
    DnsSdBrowser(const DnsSdApi& api, const async::PostToLoop& post, const std::string& type)
        : m_api(api), m_post(post), m_type(type) {}

    QCoro::Task<void> ready() override {
        requireApi(m_api);
        m_ready = true;
        co_return;
    }

    void start(BrowserListener listener) override {
        m_browse = std::make_unique<DnsSdBrowse>(
            m_api, m_post, m_type, std::move(listener), [](const std::string& failure) {
                qCWarning(lcDnsSd).noquote() << QString::fromStdString("cannot browse: " + failure);
            });
        m_browse->start();
    }

    QCoro::Task<void> stop() override {
        m_browse.reset();
        m_stopped = true;
        co_return;
    }

    void resolve(const ServiceInfo& service) override {
        if (m_browse != nullptr) {
            m_browse->resolve(service);
        }
    }

    bool isReady() const override { return m_ready && !m_stopped; }
    bool isStopped() const override { return m_stopped; }

private:
    const DnsSdApi m_api;
    const async::PostToLoop m_post;
    const std::string m_type;
    std::unique_ptr<DnsSdBrowse> m_browse;
    bool m_ready = false;
    bool m_stopped = false;
};

// One lookup's answer, shared with the lookup's thread until it is posted.
struct LookupAnswer {
    std::vector<std::string> addresses;
    std::string failure;
    bool done = false;
    async::Pauses wake;
};

}  // namespace

DnsSdMDns::DnsSdMDns(DnsSdApi api, async::PostToLoop post)
    : m_api(std::move(api)), m_post(std::move(post)) {}

std::unique_ptr<Advertisement> DnsSdMDns::createAdvertisement(const std::string& name,
                                                              const std::string& type,
                                                              std::uint16_t port) {
    return std::make_unique<DnsSdAdvertisement>(m_api, m_post, name, type, port);
}

std::unique_ptr<Browser> DnsSdMDns::createBrowser(const std::string& type) {
    return std::make_unique<DnsSdBrowser>(m_api, m_post, type);
}

QCoro::Task<std::vector<std::string>> DnsSdMDns::lookupHost(const std::string& hostName) {
    // The caller's text may be gone by the time the answer comes.
    const std::string name = hostName;
    auto answer = std::make_shared<LookupAnswer>();
    lookupHostAddresses(
        m_api, m_post, name,
        [answer](const std::vector<std::string>& addresses, const std::string& failure) {
            answer->addresses = addresses;
            answer->failure = failure;
            answer->done = true;
            answer->wake.wakeAll();
        });
    if (!answer->done) {
        co_await answer->wake.pause(kLookup);
    }
    if (!answer->done) {
        throw std::runtime_error("cannot look up " + name + ": no answer in time");
    }
    if (!answer->failure.empty()) {
        throw std::runtime_error("cannot look up " + name + ": " + answer->failure);
    }
    co_return answer->addresses;
}

void postToApplication(std::function<void()> function) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), errors::guarded(std::move(function)),
                              Qt::QueuedConnection);
}

}  // namespace mdns
