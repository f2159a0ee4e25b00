#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>

#include "ordelle/models/discovery.h"
#include "ordelle/models/server_info.h"
#include "ordelle/models/service.h"
#include "platform/async/pauses.h"
#include "platform/mdns/mdns.h"

namespace ordelle {

// The "Server Finder": the advertisement through which lights find the server.
// Before it advertises, it browses the network for a while to see whether this
// very machine already advertises the service (a second copy of the server),
// and if so counts that advertisement as its own instead of adding one.
class MDnsManager final {
public:
    using Listener = std::function<void(const std::optional<MDnsService>&)>;
    using LocalAddresses = std::function<std::vector<std::string>()>;

    MDnsManager(std::unique_ptr<mdns::MDns> platform, std::chrono::milliseconds scanDuration,
                LocalAddresses localAddresses);
    MDnsManager(const MDnsManager&) = delete;
    MDnsManager& operator=(const MDnsManager&) = delete;
    ~MDnsManager();

    // Makes the service advertised, after the check. Fails when the platform
    // cannot create, ready or start the advertisement. Ends without
    // advertising when stopDNSHost runs meanwhile.
    QCoro::Task<void> startDNSHost();
    // Stops and drops the advertisement, if any; also ends a check underway.
    QCoro::Task<void> stopDNSHost();
    bool isDNSHostAvailable() const;

    // Browses for the scan duration and gives the services seen.
    QCoro::Task<std::vector<MDnsService>> scanSeconds();
    QCoro::Task<void> startScan(Listener listener);
    QCoro::Task<void> stopScan();
    QCoro::Task<void> cleanScannedData();

    const std::vector<MDnsService>& scannedServices() const { return m_scannedServices; }
    const MDnsDiscovery& discovery() const { return m_discovery; }

private:
    QCoro::Task<bool> checkDNSHostExists();
    bool isOwnAdvertisement(const std::vector<MDnsService>& services) const;
    void onBrowserEvent(const mdns::BrowserEvent& event);
    QCoro::Task<void> handleResolvedService(mdns::ServiceInfo service);
    void serviceListener(const std::optional<MDnsService>& service);
    void callListeners(const std::optional<MDnsService>& service);

    const ServerInfo m_serverInfo{};
    std::unique_ptr<mdns::MDns> m_platform;
    const std::chrono::milliseconds m_scanDuration;
    const LocalAddresses m_localAddresses;
    bool m_isDNSHostExists = false;
    std::unique_ptr<mdns::Advertisement> m_broadcast;
    MDnsDiscovery m_discovery;
    std::vector<Listener> m_serviceListeners;
    std::vector<MDnsService> m_scannedServices;
    // Counts the stops, so that a start overtaken by a stop advertises nothing.
    int m_stops = 0;
    // Steps that resume after the manager is gone stop there.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    async::Pauses m_pauses;
};

// "    ======...\n    <message>\n    ======...\n  "
std::string framed(const std::string& message);

}  // namespace ordelle
