#include "ordelle/logics/mdns_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QLoggingCategory>

#include "ordelle/utils/local_ipv4_addresses.h"
#include "platform/error_hook/guarded_task.h"

Q_LOGGING_CATEGORY(lcMDns, "tally.mdns")

namespace ordelle {
namespace {

void debugLine(const std::string& text) {
    qCDebug(lcMDns).noquote() << QString::fromStdString(text);
}

bool sameHostAndPort(const mdns::ServiceInfo& one, const mdns::ServiceInfo& other) {
    return one.host == other.host && one.port == other.port;
}

}  // namespace

std::string framed(const std::string& message) {
    const std::string rule = "    " + std::string(38, '=');
    return rule + "\n    " + message + "\n" + rule + "\n  ";
}

MDnsManager::MDnsManager(std::unique_ptr<mdns::MDns> platform,
                         std::chrono::milliseconds scanDuration, LocalAddresses localAddresses)
    : m_platform(std::move(platform)),
      m_scanDuration(scanDuration),
      m_localAddresses(std::move(localAddresses)) {}

MDnsManager::~MDnsManager() {
    // A scan waiting in its pause wakes up, finds the manager gone and ends.
    m_lifetime.reset();
    m_pauses.wakeAll();
}

QCoro::Task<void> MDnsManager::startDNSHost() {
    if (m_broadcast) {
        co_await stopDNSHost();
        co_return;
    }
    const std::weak_ptr<int> alive = m_lifetime;
    const int stopsBefore = m_stops;
    bool exists = false;
    try {
        exists = co_await checkDNSHostExists();
    } catch (const std::exception& failure) {
        // A failed check is as if nothing was found: the server advertises.
        if (alive.expired()) {
            co_return;
        }
        debugLine(std::string("DNS host check failed: ") + failure.what());
    }
    if (alive.expired() || m_stops != stopsBefore) {
        co_return;
    }
    if (exists) {
        m_isDNSHostExists = true;
        co_return;
    }
    m_broadcast = m_platform->createAdvertisement(std::string(m_serverInfo.hostName()),
                                                  std::string(m_serverInfo.mDNSServiceType()),
                                                  m_serverInfo.dataPort());
    mdns::Advertisement* broadcast = m_broadcast.get();
    co_await broadcast->ready();
    if (alive.expired() || m_broadcast.get() != broadcast) {
        co_return;
    }
    co_await broadcast->start();
    if (alive.expired() || m_broadcast.get() != broadcast) {
        co_return;
    }
    debugLine(framed("DNS host has started"));
}

QCoro::Task<void> MDnsManager::stopDNSHost() {
    ++m_stops;
    m_pauses.wakeAll();
    // Dropped before the stop is awaited, so that a start underway sees it gone.
    std::unique_ptr<mdns::Advertisement> broadcast = std::move(m_broadcast);
    if (broadcast) {
        const std::weak_ptr<int> alive = m_lifetime;
        co_await broadcast->stop();
        if (alive.expired()) {
            co_return;
        }
    }
    debugLine(framed("DNS host has stopped"));
}

bool MDnsManager::isDNSHostAvailable() const {
    if (m_isDNSHostExists) {
        return true;
    }
    return m_broadcast && m_broadcast->isReady();
}

QCoro::Task<bool> MDnsManager::checkDNSHostExists() {
    const std::weak_ptr<int> alive = m_lifetime;
    std::exception_ptr failure;
    bool found = false;
    try {
        found = isOwnAdvertisement(co_await scanSeconds());
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) {
        co_return false;
    }
    co_await cleanScannedData();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return found;
}

bool MDnsManager::isOwnAdvertisement(const std::vector<MDnsService>& services) const {
    const std::string name(m_serverInfo.hostName());
    for (const std::string& localAddress : m_localAddresses()) {
        for (const MDnsService& seen : services) {
            const mdns::ServiceInfo& info = seen.service();
            const std::string address = seen.ip().value_or(info.host.value_or(""));
            if (info.name.find(name) != std::string::npos &&
                info.type == m_serverInfo.mDNSServiceType() &&
                info.port == m_serverInfo.dataPort() && address == localAddress) {
                return true;
            }
        }
    }
    return false;
}

QCoro::Task<std::vector<MDnsService>> MDnsManager::scanSeconds() {
    const std::weak_ptr<int> alive = m_lifetime;
    m_scannedServices.clear();
    co_await startScan(
        [this](const std::optional<MDnsService>& service) { serviceListener(service); });
    if (alive.expired()) {
        co_return {};
    }
    co_await m_pauses.pause(m_scanDuration);
    if (alive.expired()) {
        co_return {};
    }
    co_await stopScan();
    co_return m_scannedServices;
}

QCoro::Task<void> MDnsManager::startScan(Listener listener) {
    if (m_discovery.bStarted) {
        co_return;
    }
    const std::weak_ptr<int> alive = m_lifetime;
    if (m_discovery.browser) {
        co_await cleanScannedData();
        if (alive.expired()) {
            co_return;
        }
    }
    m_discovery.bStarted = true;
    m_serviceListeners.push_back(std::move(listener));
    m_discovery.browser = m_platform->createBrowser(std::string(m_serverInfo.mDNSServiceType()));
    mdns::Browser* browser = m_discovery.browser.get();
    co_await browser->ready();
    if (alive.expired() || m_discovery.browser.get() != browser) {
        co_return;
    }
    browser->start([this](const mdns::BrowserEvent& event) { onBrowserEvent(event); });
    debugLine(framed("Discovery has started"));
}

QCoro::Task<void> MDnsManager::stopScan() {
    if (!m_discovery.bStarted) {
        co_return;
    }
    m_discovery.bStarted = false;
    if (m_discovery.browser) {
        const std::weak_ptr<int> alive = m_lifetime;
        co_await m_discovery.browser->stop();
        if (alive.expired()) {
            co_return;
        }
    }
    debugLine(framed("Discovery has stopped"));
}

QCoro::Task<void> MDnsManager::cleanScannedData() {
    const std::weak_ptr<int> alive = m_lifetime;
    if (m_discovery.bStarted) {
        co_await stopScan();
        if (alive.expired()) {
            co_return;
        }
    }
    callListeners(std::nullopt);
    m_serviceListeners.clear();
    m_discovery.browser.reset();
    m_discovery.bStarted = false;
}

void MDnsManager::onBrowserEvent(const mdns::BrowserEvent& event) {
    switch (event.kind) {
        case mdns::BrowserEventKind::found:
            debugLine("Service found : " + mdns::describe(event.service));
            if (event.service.resolved) {
                errors::spawnGuarded(handleResolvedService(event.service));
            } else if (m_discovery.browser) {
                m_discovery.browser->resolve(event.service);
            }
            break;
        case mdns::BrowserEventKind::resolved:
            debugLine("Service resolved : " + mdns::describe(event.service));
            errors::spawnGuarded(handleResolvedService(event.service));
            break;
        case mdns::BrowserEventKind::lost:
            debugLine("Service lost : " + mdns::describe(event.service));
            if (event.service.resolved) {
                callListeners(MDnsService(event.service, std::nullopt, true));
            }
            break;
    }
}

QCoro::Task<void> MDnsManager::handleResolvedService(mdns::ServiceInfo service) {
    if (!service.host || isIPAddress(*service.host)) {
        callListeners(MDnsService(std::move(service)));
        co_return;
    }
    const std::weak_ptr<int> alive = m_lifetime;
    std::vector<std::string> addresses;
    try {
        addresses = co_await m_platform->lookupHost(*service.host);
    } catch (const std::exception& failure) {
        if (!alive.expired()) {
            debugLine(std::string("Host name lookup failed: ") + failure.what());
        }
        co_return;
    }
    if (alive.expired()) {
        co_return;
    }
    std::optional<std::string> first;
    if (!addresses.empty()) {
        first = addresses.front();
    }
    callListeners(MDnsService(std::move(service), std::move(first)));
}

void MDnsManager::callListeners(const std::optional<MDnsService>& service) {
    // A listener may change the list while it runs.
    const std::vector<Listener> listeners = m_serviceListeners;
    for (const Listener& listener : listeners) {
        listener(service);
    }
}

void MDnsManager::serviceListener(const std::optional<MDnsService>& service) {
    if (!service) {
        m_scannedServices.clear();
        return;
    }
    const mdns::ServiceInfo& info = service->service();
    if (service->isLost()) {
        std::erase_if(m_scannedServices, [&info](const MDnsService& seen) {
            return seen.service().name == info.name && sameHostAndPort(seen.service(), info);
        });
    } else {
        const bool known = std::ranges::any_of(m_scannedServices, [&info](const MDnsService& seen) {
            return seen.service().name.find(info.name) != std::string::npos &&
                   sameHostAndPort(seen.service(), info);
        });
        if (!known) {
            m_scannedServices.push_back(*service);
        }
    }
}

}  // namespace ordelle
