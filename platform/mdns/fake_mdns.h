#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QObject>

#include "platform/mdns/mdns.h"

namespace mdns {

// A local network of machines with mDNS, played in memory for logic tests.
// Each machine (makeMDns) advertises under its own host name; every started
// browser of the matching type hears services come and go, on the event loop.
class FakeMDnsNetwork final {
public:
    enum class Step { advertisementReady, advertisementStart, browserReady };

    FakeMDnsNetwork() = default;
    FakeMDnsNetwork(const FakeMDnsNetwork&) = delete;
    FakeMDnsNetwork& operator=(const FakeMDnsNetwork&) = delete;

    // A machine of this network; the network must outlive it.
    std::unique_ptr<MDns> makeMDns(std::string hostName);

    // Which addresses a host name looks up to; a name never given fails.
    void setHostAddresses(const std::string& hostName, std::vector<std::string> addresses);
    // A service advertised by something outside the machines made here.
    void announce(ServiceInfo service);
    void withdraw(const std::string& name, const std::string& type);
    // Delivers the event, as it is, to every started browser.
    void deliver(const BrowserEvent& event);
    // The next `count` times the step runs, it fails.
    void failNext(Step step, int count = 1) { m_failures[step] += count; }

    // The services registered now (started advertisements and announced ones).
    const std::vector<ServiceInfo>& services() const { return m_services; }
    // Started advertisements of the machines, now and at most at once.
    int liveAdvertisements() const { return m_liveAdvertisements; }
    int mostLiveAdvertisements() const { return m_mostLiveAdvertisements; }
    int startedBrowsers() const { return static_cast<int>(m_browsers.size()); }

private:
    class Machine;
    class FakeAdvertisement;
    class FakeBrowser;

    bool consumeFailure(Step step);
    // Registers under the name, or under "name (2)", "name (3)"... when taken.
    ServiceInfo registerService(ServiceInfo service);
    // By value: the service given may be one of the network's own entries, which the call erases.
    void unregisterService(ServiceInfo service);  // NOLINT(performance-unnecessary-value-param)
    void post(const BrowserEvent& event);

    std::vector<ServiceInfo> m_services;
    std::set<FakeBrowser*> m_browsers;
    std::map<std::string, std::vector<std::string>> m_hostAddresses;
    std::map<Step, int> m_failures;
    int m_liveAdvertisements = 0;
    int m_mostLiveAdvertisements = 0;
    QObject m_context;
};

}  // namespace mdns
