#include "ordelle/logics/mdns_manager.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "platform/mdns/fake_mdns.h"
#include "tests/support/captured_messages.h"

namespace ordelle {
namespace {

using namespace std::chrono_literals;
using mdns::FakeMDnsNetwork;

constexpr const char* kThisHost = "box.local";
constexpr const char* kThisAddress = "198.18.0.1";
constexpr const char* kType = "_dns-service._tcp";

mdns::ServiceInfo service(std::string name, std::string host, std::uint16_t port = 5123,
                          std::string type = kType) {
    return {.name = std::move(name),
            .type = std::move(type),
            .domain = "local",
            .host = std::move(host),
            .port = port,
            .resolved = true};
}

// One machine of the fake network at kThisAddress, with a short scan.
class MDnsManagerTest : public ::testing::Test {
protected:
    MDnsManagerTest() {
        network.setHostAddresses(kThisHost, {kThisAddress});
        network.setHostAddresses("other.local", {"198.18.0.2"});
    }

    std::unique_ptr<MDnsManager> makeManager() {
        return std::make_unique<MDnsManager>(network.makeMDns(kThisHost), 60ms,
                                             [] { return std::vector<std::string>{kThisAddress}; });
    }

    static void run(QCoro::Task<void> task) { QCoro::waitFor(std::move(task)); }
    // Whether the task fails; waitFor itself does not pass a failure on.
    static bool fails(QCoro::Task<void> task) {
        auto attempt = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
            try {
                co_await std::move(inner);
            } catch (const std::exception&) {
                co_return true;
            }
            co_return false;
        };
        return QCoro::waitFor(attempt(std::move(task)));
    }

    // Lets the posted events of the fake network arrive.
    static void settle() {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    int servicesNamedLikeOurs() const {
        return static_cast<int>(
            std::ranges::count_if(network.services(), [](const mdns::ServiceInfo& registered) {
                return registered.name.find("tally_light_server") != std::string::npos;
            }));
    }

    FakeMDnsNetwork network;
    testing_support::CapturedMessages messages;
    std::unique_ptr<MDnsManager> manager = makeManager();
};

TEST_F(MDnsManagerTest, OnAnEmptyNetworkScansThenAdvertises) {
    run(manager->startDNSHost());

    ASSERT_EQ(network.services().size(), 1u);
    EXPECT_EQ(network.services()[0], service("tally_light_server", kThisHost));
    EXPECT_TRUE(manager->isDNSHostAvailable());
    EXPECT_EQ(messages.lines(),
              (QStringList{QString::fromStdString(framed("Discovery has started")),
                           QString::fromStdString(framed("Discovery has stopped")),
                           QString::fromStdString(framed("DNS host has started"))}));
    // The scan is cleaned up: no browser is left.
    EXPECT_EQ(network.startedBrowsers(), 0);
    EXPECT_FALSE(manager->discovery().browser);
}

TEST_F(MDnsManagerTest, FramedTextHasRulesOfThirtyEightSigns) {
    EXPECT_EQ(framed("X"),
              "    ======================================\n    X\n"
              "    ======================================\n  ");
}

struct CheckCase {
    const char* what;
    mdns::ServiceInfo seen;
    bool countsAsOurs;
};

// Names the case in the test's name.
void PrintTo(const CheckCase& given, std::ostream* out) {
    *out << given.what;
}

class DNSHostCheck : public MDnsManagerTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DNSHostCheck, AdvertisesOnlyWhenThisMachineDoesNotYet) {
    network.announce(GetParam().seen);
    const std::size_t before = network.services().size();

    run(manager->startDNSHost());

    EXPECT_TRUE(manager->isDNSHostAvailable());
    EXPECT_EQ(network.services().size(), GetParam().countsAsOurs ? before : before + 1)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DNSHostCheck,
    ::testing::Values(
        CheckCase{"a second copy on this machine", service("tally_light_server", kThisHost), true},
        CheckCase{"a copy renamed by conflict resolution",
                  service("tally_light_server (2)", kThisHost), true},
        CheckCase{"a host given as this machine's address",
                  service("tally_light_server", kThisAddress), true},
        CheckCase{"a server on another machine", service("tally_light_server", "other.local"),
                  false},
        CheckCase{"another service of this machine", service("printer", kThisHost), false},
        CheckCase{"another port", service("tally_light_server", kThisHost, 80), false},
        CheckCase{"a host name that does not resolve",
                  service("tally_light_server", "nowhere.local"), false}));

TEST_F(MDnsManagerTest, AnEventOfAnotherTypeDoesNotCountAsOurs) {
    QCoro::Task<void> starting = manager->startDNSHost();
    settle();
    network.deliver({mdns::BrowserEventKind::found,
                     service("tally_light_server", kThisAddress, 5123, "_http._tcp")});
    run(std::move(starting));
    EXPECT_EQ(messages.startingWith("Service found : ").size(), 1);
    EXPECT_EQ(servicesNamedLikeOurs(), 1);
    EXPECT_TRUE(manager->isDNSHostAvailable());
}

TEST_F(MDnsManagerTest, ASecondServerOnThisMachineDoesNotAdvertiseAgain) {
    run(manager->startDNSHost());
    std::unique_ptr<MDnsManager> second = makeManager();
    run(second->startDNSHost());

    EXPECT_EQ(network.liveAdvertisements(), 1);
    EXPECT_TRUE(second->isDNSHostAvailable());
    // It keeps counting as available, even after the first one goes.
    run(manager->stopDNSHost());
    EXPECT_TRUE(second->isDNSHostAvailable());
}

TEST_F(MDnsManagerTest, AServerElsewhereDoesNotStopUsAndTheNameIsRenamed) {
    network.announce(service("tally_light_server", "other.local"));
    run(manager->startDNSHost());
    EXPECT_EQ(servicesNamedLikeOurs(), 2);
    EXPECT_EQ(network.services().back().name, "tally_light_server (2)");
    EXPECT_TRUE(manager->isDNSHostAvailable());
}

TEST_F(MDnsManagerTest, AFailedLookupIsWrittenAndTheServiceDropped) {
    network.announce(service("tally_light_server", "nowhere.local"));
    const std::vector<MDnsService> seen = QCoro::waitFor(manager->scanSeconds());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(messages.startingWith("Host name lookup failed: ").size(), 1);
    EXPECT_EQ(messages.startingWith("Service found : ").size(), 1);
    EXPECT_EQ(messages.startingWith("Service resolved : ").size(), 1);
}

TEST_F(MDnsManagerTest, ALostServiceLeavesTheScan) {
    network.announce(service("tally_light_server", "other.local"));
    network.announce(service("camera", "other.local"));
    auto scan = [](MDnsManager& scanning) -> QCoro::Task<std::vector<MDnsService>> {
        co_return co_await scanning.scanSeconds();
    };
    QCoro::Task<std::vector<MDnsService>> scanning = scan(*manager);
    settle();
    ASSERT_EQ(manager->scannedServices().size(), 2u);
    network.withdraw("camera", kType);
    const std::vector<MDnsService> seen = QCoro::waitFor(std::move(scanning));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(toString(seen[0]), "_dns-service._tcp-tally_light_server-198.18.0.2-5123");
    EXPECT_EQ(messages.startingWith("Service lost : ").size(), 1);
}

TEST_F(MDnsManagerTest, TheSameServiceSeenTwiceIsKeptOnce) {
    network.announce(service("tally_light_server", "other.local"));
    auto scan = [](MDnsManager& scanning) -> QCoro::Task<std::vector<MDnsService>> {
        co_return co_await scanning.scanSeconds();
    };
    QCoro::Task<std::vector<MDnsService>> scanning = scan(*manager);
    settle();
    network.deliver(
        {mdns::BrowserEventKind::resolved, service("tally_light_server", "other.local")});
    EXPECT_EQ(QCoro::waitFor(std::move(scanning)).size(), 1u);
}

TEST_F(MDnsManagerTest, StoppingWhenNothingWasStartedIsHarmless) {
    run(manager->stopDNSHost());
    EXPECT_EQ(messages.lines(),
              QStringList{QString::fromStdString(framed("DNS host has stopped"))});
    EXPECT_FALSE(manager->isDNSHostAvailable());
}

TEST_F(MDnsManagerTest, StartingWhileAdvertisingStopsInstead) {
    run(manager->startDNSHost());
    run(manager->startDNSHost());
    EXPECT_EQ(network.liveAdvertisements(), 0);
    EXPECT_FALSE(manager->isDNSHostAvailable());
}

TEST_F(MDnsManagerTest, ARefusedAdvertisementFailsTheStart) {
    network.failNext(FakeMDnsNetwork::Step::advertisementStart);
    EXPECT_TRUE(fails(manager->startDNSHost()));
    EXPECT_FALSE(manager->isDNSHostAvailable());
    run(manager->stopDNSHost());
    run(manager->startDNSHost());
    EXPECT_TRUE(manager->isDNSHostAvailable());
}

TEST_F(MDnsManagerTest, AnAdvertisementThatIsNeverReadyFailsTheStart) {
    network.failNext(FakeMDnsNetwork::Step::advertisementReady);
    EXPECT_TRUE(fails(manager->startDNSHost()));
    EXPECT_FALSE(manager->isDNSHostAvailable());
    EXPECT_EQ(network.liveAdvertisements(), 0);
}

TEST_F(MDnsManagerTest, AFailedCheckStillAdvertises) {
    network.failNext(FakeMDnsNetwork::Step::browserReady);
    run(manager->startDNSHost());
    EXPECT_TRUE(manager->isDNSHostAvailable());
    EXPECT_EQ(network.liveAdvertisements(), 1);
    EXPECT_EQ(network.startedBrowsers(), 0);
}

TEST_F(MDnsManagerTest, AStopDuringTheScanEndsTheStartWithoutAdvertising) {
    manager = std::make_unique<MDnsManager>(network.makeMDns(kThisHost), 10s,
                                            [] { return std::vector<std::string>{kThisAddress}; });
    QCoro::Task<void> starting = manager->startDNSHost();
    settle();
    QElapsedTimer took;
    took.start();
    run(manager->stopDNSHost());
    run(std::move(starting));
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(network.liveAdvertisements(), 0);
    EXPECT_EQ(network.startedBrowsers(), 0);
}

TEST_F(MDnsManagerTest, AManagerGoneDuringItsScanLeavesNothingBehind) {
    manager = std::make_unique<MDnsManager>(network.makeMDns(kThisHost), 10s,
                                            [] { return std::vector<std::string>{kThisAddress}; });
    QCoro::Task<void> starting = manager->startDNSHost();
    settle();
    manager.reset();
    run(std::move(starting));
    EXPECT_EQ(network.liveAdvertisements(), 0);
    EXPECT_EQ(network.startedBrowsers(), 0);
}

}  // namespace
}  // namespace ordelle
