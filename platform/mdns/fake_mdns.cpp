#include "platform/mdns/fake_mdns.h"

#include <algorithm>
#include <stdexcept>

#include <QTimer>

namespace mdns {

bool FakeMDnsNetwork::consumeFailure(Step step) {
    int& left = m_failures[step];
    if (left == 0) {
        return false;
    }
    --left;
    return true;
}

ServiceInfo FakeMDnsNetwork::registerService(ServiceInfo service) {
    const std::string base = service.name;
    auto taken = [this, &service] {
        return std::ranges::any_of(m_services, [&service](const ServiceInfo& other) {
            return other.name == service.name && other.type == service.type;
        });
    };
    for (int suffix = 2; taken(); ++suffix) {
        service.name = base + " (" + std::to_string(suffix) + ")";
    }
    m_services.push_back(service);
    ServiceInfo found = service;
    found.resolved = false;
    found.host.reset();
    found.port = 0;
    post({BrowserEventKind::found, found});
    return service;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): see the declaration.
void FakeMDnsNetwork::unregisterService(ServiceInfo service) {
    std::erase(m_services, service);
    post({BrowserEventKind::lost, service});
}

void FakeMDnsNetwork::setHostAddresses(const std::string& hostName,
                                       std::vector<std::string> addresses) {
    m_hostAddresses[hostName] = std::move(addresses);
}

void FakeMDnsNetwork::announce(ServiceInfo service) {
    service.resolved = true;
    registerService(std::move(service));
}

void FakeMDnsNetwork::withdraw(const std::string& name, const std::string& type) {
    auto found = std::ranges::find_if(m_services, [&](const ServiceInfo& service) {
        return service.name == name && service.type == type;
    });
    if (found != m_services.end()) {
        unregisterService(*found);
    }
}

class FakeMDnsNetwork::FakeBrowser final : public Browser {
public:
    FakeBrowser(FakeMDnsNetwork& network, std::string type)
        : m_network(network), m_type(std::move(type)) {}
    ~FakeBrowser() override { m_network.m_browsers.erase(this); }

    QCoro::Task<void> ready() override {
        if (m_network.consumeFailure(Step::browserReady)) {
            throw std::runtime_error("browser not ready");
        }
        m_ready = true;
        co_return;
    }
    void start(BrowserListener listener) override {
        m_listener = std::move(listener);
        m_network.m_browsers.insert(this);
        // What is already on the network is found first, as a real browser does.
        for (ServiceInfo service : m_network.m_services) {
            service.resolved = false;
            service.host.reset();
            service.port = 0;
            const BrowserEvent event{BrowserEventKind::found, service};
            QTimer::singleShot(0, &m_context, [this, event] { hear(event); });
        }
    }
    QCoro::Task<void> stop() override {
        m_stopped = true;
        m_network.m_browsers.erase(this);
        co_return;
    }
    void resolve(const ServiceInfo& service) override {
        ++resolutions;
        auto found = std::ranges::find_if(m_network.m_services, [&](const ServiceInfo& known) {
            return known.name == service.name && known.type == service.type;
        });
        if (found == m_network.m_services.end()) {
            return;
        }
        const BrowserEvent event{BrowserEventKind::resolved, *found};
        QTimer::singleShot(0, &m_context, [this, event] { hear(event); });
    }
    bool isReady() const override { return m_ready && !m_stopped; }
    bool isStopped() const override { return m_stopped; }

    void hear(const BrowserEvent& event) {
        if (!m_stopped && m_listener && event.service.type == m_type) {
            m_listener(event);
        }
    }
    // Events the network delivers as they are, whatever their type.
    void hearAsIs(const BrowserEvent& event) {
        if (!m_stopped && m_listener) {
            m_listener(event);
        }
    }

    int resolutions = 0;

private:
    FakeMDnsNetwork& m_network;
    std::string m_type;
    BrowserListener m_listener;
    bool m_ready = false;
    bool m_stopped = false;
    QObject m_context;
};

void FakeMDnsNetwork::post(const BrowserEvent& event) {
    // Browsers started later find the service when they start.
    QTimer::singleShot(0, &m_context, [this, event, browsers = m_browsers] {
        for (FakeBrowser* browser : browsers) {
            if (m_browsers.contains(browser)) {
                browser->hear(event);
            }
        }
    });
}

void FakeMDnsNetwork::deliver(const BrowserEvent& event) {
    const std::set<FakeBrowser*> browsers = m_browsers;
    for (FakeBrowser* browser : browsers) {
        if (m_browsers.contains(browser)) {
            browser->hearAsIs(event);
        }
    }
}

class FakeMDnsNetwork::FakeAdvertisement final : public Advertisement {
public:
    FakeAdvertisement(FakeMDnsNetwork& network, ServiceInfo service)
        : m_network(network), m_service(std::move(service)) {}
    ~FakeAdvertisement() override { withdraw(); }

    QCoro::Task<void> ready() override {
        if (m_network.consumeFailure(Step::advertisementReady)) {
            throw std::runtime_error("advertisement not ready");
        }
        co_return;
    }
    QCoro::Task<void> start() override {
        if (m_network.consumeFailure(Step::advertisementStart)) {
            throw std::runtime_error("advertisement refused");
        }
        m_service = m_network.registerService(m_service);
        m_registered = true;
        m_network.m_mostLiveAdvertisements =
            std::max(m_network.m_mostLiveAdvertisements, ++m_network.m_liveAdvertisements);
        co_return;
    }
    QCoro::Task<void> stop() override {
        withdraw();
        m_stopped = true;
        co_return;
    }
    bool isReady() const override { return m_registered && !m_stopped; }
    bool isStopped() const override { return m_stopped; }

private:
    void withdraw() {
        if (m_registered) {
            m_registered = false;
            --m_network.m_liveAdvertisements;
            m_network.unregisterService(m_service);
        }
    }

    FakeMDnsNetwork& m_network;
    ServiceInfo m_service;
    bool m_registered = false;
    bool m_stopped = false;
};

class FakeMDnsNetwork::Machine final : public MDns {
public:
    Machine(FakeMDnsNetwork& network, std::string hostName)
        : m_network(network), m_hostName(std::move(hostName)) {}

    std::unique_ptr<Advertisement> createAdvertisement(const std::string& name,
                                                       const std::string& type,
                                                       std::uint16_t port) override {
        return std::make_unique<FakeAdvertisement>(m_network, ServiceInfo{.name = name,
                                                                          .type = type,
                                                                          .domain = "local",
                                                                          .host = m_hostName,
                                                                          .port = port,
                                                                          .resolved = true});
    }
    std::unique_ptr<Browser> createBrowser(const std::string& type) override {
        return std::make_unique<FakeBrowser>(m_network, type);
    }
    QCoro::Task<std::vector<std::string>> lookupHost(const std::string& hostName) override {
        auto found = m_network.m_hostAddresses.find(hostName);
        if (found == m_network.m_hostAddresses.end()) {
            throw std::runtime_error("host name not found: " + hostName);
        }
        co_return found->second;
    }

private:
    FakeMDnsNetwork& m_network;
    std::string m_hostName;
};

std::unique_ptr<MDns> FakeMDnsNetwork::makeMDns(std::string hostName) {
    return std::make_unique<Machine>(*this, std::move(hostName));
}

}  // namespace mdns
