#include "platform/mdns/linux/avahi_mdns.h"

#include <avahi-common/error.h>
#include <chrono>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAvahi, "tally.avahi")

namespace mdns {
namespace {

using namespace std::chrono_literals;

// How long the stack may take to come up, the network to take an
// advertisement, and a host name to be looked up.
constexpr std::chrono::milliseconds kStackStart = 5s;
constexpr std::chrono::milliseconds kEstablish = 10s;
constexpr std::chrono::milliseconds kLookup = 6s;

// The advertisement: an entry group holding one service. Once started, it is published again
// whenever the stack comes back after the system daemon went away.
class AvahiAdvertisement final : public Advertisement,
                                 private AvahiGroupListener,
                                 private AvahiMDns::StackUser {
public:
    AvahiAdvertisement(AvahiMDns& owner, std::string name, std::string type, std::uint16_t port)
        : m_owner(owner), m_name(std::move(name)), m_type(std::move(type)), m_port(port) {
        m_owner.attach(*this);
    }
    ~AvahiAdvertisement() override {
        m_owner.detach(*this);
        // A start still waiting wakes up, sees this gone and fails.
        m_lifetime.reset();
        withdraw();
        m_changes.wakeAll();
    }

    QCoro::Task<void> ready() override { co_await m_owner.waitUntilRunning(); }

    QCoro::Task<void> start() override {
        if (m_stopped) {
            throw std::runtime_error("the advertisement was stopped");
        }
        if (m_group == nullptr) {
            m_group = m_owner.stack().newGroup(*this);
            if (m_group == nullptr) {
                throw std::runtime_error("cannot create the advertisement: " +
                                         m_owner.stack().lastError());
            }
        }
        m_started = true;
        publish();
        const std::weak_ptr<int> stillHere = m_lifetime;
        const auto deadline = std::chrono::steady_clock::now() + kEstablish;
        while (m_state != AVAHI_ENTRY_GROUP_ESTABLISHED) {
            if (m_state == AVAHI_ENTRY_GROUP_FAILURE || !m_failure.empty()) {
                throw std::runtime_error("the advertisement failed: " + m_failure);
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms) {
                throw std::runtime_error("the network did not take the advertisement in time");
            }
            co_await m_changes.pause(left);
            if (stillHere.expired() || m_stopped) {
                throw std::runtime_error("the advertisement was stopped");
            }
        }
    }

    QCoro::Task<void> stop() override {
        withdraw();
        m_stopped = true;
        m_changes.wakeAll();
        co_return;
    }

    bool isReady() const override {
        return m_group != nullptr && !m_stopped && m_state == AVAHI_ENTRY_GROUP_ESTABLISHED;
    }
    bool isStopped() const override { return m_stopped; }

private:
    void publish() {
        int result = m_owner.stack().addService(m_group, m_name, m_type, m_port);
        while (result == AVAHI_ERR_COLLISION) {
            // Taken by another service of this very stack.
            m_name = nextServiceName(m_name);
            m_owner.stack().reset(m_group);
            result = m_owner.stack().addService(m_group, m_name, m_type, m_port);
        }
        if (result == AVAHI_OK) {
            result = m_owner.stack().commit(m_group);
        }
        if (result != AVAHI_OK) {
            m_failure = avahi_strerror(result);
        }
    }

    void onGroupState(AvahiEntryGroupState state) override {
        m_state = state;
        if (state == AVAHI_ENTRY_GROUP_COLLISION) {
            // Another machine holds the name: take the next one and try again.
            const std::string taken = m_name;
            m_name = nextServiceName(m_name);
            qCDebug(lcAvahi).noquote()
                << QString::fromStdString("service name " + taken + " taken, now " + m_name);
            m_owner.stack().reset(m_group);
            publish();
        }
        m_changes.wakeAll();
    }

    void withdraw() {
        if (m_group != nullptr) {
            m_owner.stack().freeGroup(std::exchange(m_group, nullptr));
        }
        m_state = AVAHI_ENTRY_GROUP_UNCOMMITED;
    }

    void onStackLost() override {
        withdraw();
        m_changes.wakeAll();
    }

    // The new daemon knows nothing of the service: it is published anew, under its last name.
    void onStackRunning() override {
        if (!m_started || m_stopped || m_group != nullptr) {
            return;
        }
        m_group = m_owner.stack().newGroup(*this);
        if (m_group == nullptr) {
            m_failure = "cannot create the advertisement again: " + m_owner.stack().lastError();
        } else {
            qCInfo(lcAvahi).noquote() << QString::fromStdString("advertising " + m_name + " again");
            publish();
        }
        m_changes.wakeAll();
    }

    AvahiMDns& m_owner;
    std::string m_name;
    const std::string m_type;
    const std::uint16_t m_port;
    void* m_group = nullptr;
    AvahiEntryGroupState m_state = AVAHI_ENTRY_GROUP_UNCOMMITED;
    std::string m_failure;
    bool m_started = false;
    bool m_stopped = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    async::Pauses m_changes;
};

// The browser, with a resolver per service asked for. What a resolution
// learnt is kept, so that the loss of a resolved service says where it was.
// A browser that runs when the system daemon goes away browses again once it
// is back.
class AvahiBrowser final : public Browser,
                           private AvahiBrowseListener,
                           private AvahiResolveListener,
                           private AvahiMDns::StackUser {
public:
    AvahiBrowser(AvahiMDns& owner, std::string type) : m_owner(owner), m_type(std::move(type)) {
        m_owner.attach(*this);
    }
    ~AvahiBrowser() override {
        m_owner.detach(*this);
        release();
    }

    QCoro::Task<void> ready() override {
        co_await m_owner.waitUntilRunning();
        m_ready = true;
    }

    void start(BrowserListener listener) override {
        m_listener = std::move(listener);
        browse();
    }

    QCoro::Task<void> stop() override {
        release();
        m_stopped = true;
        co_return;
    }

    void resolve(const ServiceInfo& service) override {
        if (m_browser == nullptr) {
            return;
        }
        void* resolver =
            m_owner.stack().newResolver(service.interfaceIndex, AVAHI_PROTO_INET, service.name,
                                        service.type, service.domain, *this);
        if (resolver != nullptr) {
            m_resolvers[resolver] = service.interfaceIndex;
        }
    }

    bool isReady() const override { return m_ready && !m_stopped; }
    bool isStopped() const override { return m_stopped; }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    void browse() {
        m_browser = m_owner.stack().newBrowser(m_type, *this);
        if (m_browser == nullptr) {
            qCWarning(lcAvahi).noquote()
                << QString::fromStdString("cannot browse: " + m_owner.stack().lastError());
        }
    }

    void onStackLost() override { release(); }

    void onStackRunning() override {
        if (m_listener && !m_stopped && m_browser == nullptr) {
            browse();
        }
    }

    void onBrowse(AvahiIfIndex interface, AvahiProtocol, AvahiBrowserEvent event, const char* name,
                  const char* type, const char* domain) override {
        if (name == nullptr || type == nullptr || domain == nullptr || !m_listener) {
            return;
        }
        const Key key{name, type, domain};
        if (event == AVAHI_BROWSER_NEW) {
            m_listener(
                {BrowserEventKind::found,
                 ServiceInfo{
                     .name = name, .type = type, .domain = domain, .interfaceIndex = interface}});
        } else if (event == AVAHI_BROWSER_REMOVE) {
            auto known = m_resolved.find(key);
            ServiceInfo lost = known != m_resolved.end() ? known->second
                                                         : ServiceInfo{.name = name,
                                                                       .type = type,
                                                                       .domain = domain,
                                                                       .interfaceIndex = interface};
            if (known != m_resolved.end()) {
                m_resolved.erase(known);
            }
            m_listener({BrowserEventKind::lost, lost});
        }
    }

    void onResolve(void* resolver, AvahiResolverEvent event, const char* name, const char* type,
                   const char* domain, const char* hostName, std::uint16_t port) override {
        auto found = m_resolvers.find(resolver);
        if (found == m_resolvers.end()) {
            return;
        }
        const int interface = found->second;
        m_resolvers.erase(found);
        // Avahi does not let a resolver be freed inside its own callback.
        m_finishedResolvers.push_back(resolver);
        QTimer::singleShot(0, &m_context, [this] { freeFinishedResolvers(); });
        if (event != AVAHI_RESOLVER_FOUND || name == nullptr || type == nullptr ||
            domain == nullptr || !m_listener) {
            return;
        }
        ServiceInfo service{.name = name,
                            .type = type,
                            .domain = domain,
                            .port = port,
                            .resolved = true,
                            .interfaceIndex = interface};
        if (hostName != nullptr) {
            service.host = hostName;
        }
        m_resolved[Key{name, type, domain}] = service;
        m_listener({BrowserEventKind::resolved, service});
    }

    void freeFinishedResolvers() {
        for (void* resolver : std::exchange(m_finishedResolvers, {})) {
            m_owner.stack().freeResolver(resolver);
        }
    }

    void release() {
        for (const auto& [resolver, interface] : m_resolvers) {
            m_owner.stack().freeResolver(resolver);
        }
        m_resolvers.clear();
        freeFinishedResolvers();
        if (m_browser != nullptr) {
            m_owner.stack().freeBrowser(std::exchange(m_browser, nullptr));
        }
    }

    AvahiMDns& m_owner;
    const std::string m_type;
    BrowserListener m_listener;
    void* m_browser = nullptr;
    std::map<void*, int> m_resolvers;
    std::vector<void*> m_finishedResolvers;
    std::map<Key, ServiceInfo> m_resolved;
    bool m_ready = false;
    bool m_stopped = false;
    QObject m_context;
};

}  // namespace

// One host name being looked up; shared with the coroutine that waits, so
// that it outlives the backend for as long as that coroutine needs it.
class AvahiMDns::HostLookup final : public AvahiHostListener {
public:
    void onHost(void*, AvahiResolverEvent event, const AvahiAddress* address) override {
        if (event == AVAHI_RESOLVER_FOUND && address != nullptr) {
            char text[AVAHI_ADDRESS_STR_MAX];
            avahi_address_snprint(text, sizeof text, address);
            addresses.emplace_back(text);
        } else {
            error = "no answer for the host name";
        }
        finish();
    }

    // The waiting lookup frees the resolver, which Avahi does not allow inside
    // its callbacks: it wakes from the loop.
    void finish() {
        done = true;
        QTimer::singleShot(0, &context, [this] { wake.wakeAll(); });
    }

    void* resolver = nullptr;
    std::vector<std::string> addresses;
    std::string error;
    bool done = false;
    bool abandoned = false;
    async::Pauses wake;
    QObject context;
};

AvahiMDns::AvahiMDns(std::unique_ptr<AvahiStack> stack) : m_stack(std::move(stack)) {
    m_stack->setStateListener([this] { onStackState(); });
}

AvahiMDns::~AvahiMDns() {
    m_lifetime.reset();
    for (const std::shared_ptr<HostLookup>& lookup : m_lookups) {
        if (lookup->resolver != nullptr) {
            m_stack->freeHostResolver(lookup->resolver);
        }
        lookup->abandoned = true;
        lookup->done = true;
        lookup->wake.wakeAll();
    }
    m_stack->setStateListener(nullptr);
    m_stateChanges.wakeAll();
}

void AvahiMDns::onStackState() {
    const AvahiStack::State state = m_stack->state();
    if (state == AvahiStack::State::lost) {
        for (StackUser* user : m_users) {
            user->onStackLost();
        }
        // Their answers will not come.
        for (const std::shared_ptr<HostLookup>& lookup : m_lookups) {
            if (lookup->resolver != nullptr) {
                m_stack->freeHostResolver(std::exchange(lookup->resolver, nullptr));
            }
            if (!lookup->done) {
                lookup->error = "the avahi-daemon went away";
                lookup->finish();
            }
        }
    } else if (state == AvahiStack::State::running) {
        for (StackUser* user : m_users) {
            user->onStackRunning();
        }
    }
    m_stateChanges.wakeAll();
}

QCoro::Task<void> AvahiMDns::waitUntilRunning() {
    const std::weak_ptr<int> alive = m_lifetime;
    const auto deadline = std::chrono::steady_clock::now() + kStackStart;
    while (m_stack->state() == AvahiStack::State::starting) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) {
            break;
        }
        co_await m_stateChanges.pause(left);
        if (alive.expired()) {
            throw std::runtime_error("the mDNS stack went away");
        }
    }
    if (m_stack->state() != AvahiStack::State::running) {
        throw std::runtime_error("the mDNS stack does not run: " + m_stack->lastError());
    }
}

std::unique_ptr<Advertisement> AvahiMDns::createAdvertisement(const std::string& name,
                                                              const std::string& type,
                                                              std::uint16_t port) {
    return std::make_unique<AvahiAdvertisement>(*this, name, type, port);
}

std::unique_ptr<Browser> AvahiMDns::createBrowser(const std::string& type) {
    return std::make_unique<AvahiBrowser>(*this, type);
}

QCoro::Task<std::vector<std::string>> AvahiMDns::lookupHost(const std::string& hostName) {
    auto lookup = std::make_shared<HostLookup>();
    lookup->resolver = m_stack->newHostResolver(hostName, *lookup);
    if (lookup->resolver == nullptr) {
        throw std::runtime_error("cannot look up " + hostName + ": " + m_stack->lastError());
    }
    m_lookups.push_back(lookup);
    const bool timedOut = !lookup->done && co_await lookup->wake.pause(kLookup);
    if (lookup->abandoned) {
        throw std::runtime_error("the mDNS stack went away");
    }
    // The backend still exists: the lookup ends here either way.
    std::erase(m_lookups, lookup);
    if (lookup->resolver != nullptr) {
        m_stack->freeHostResolver(lookup->resolver);
    }
    if (timedOut || !lookup->error.empty() || lookup->addresses.empty()) {
        throw std::runtime_error("cannot look up " + hostName);
    }
    co_return lookup->addresses;
}

}  // namespace mdns
