#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "app/controllers/server_controller.h"
#include "platform/connectivity/fake_connectivity.h"
#include "platform/error_hook/guarded_task.h"
#include "platform/mdns/fake_mdns.h"
#include "tests/integration/core/core_fixture.h"

namespace app::testing_core {
namespace {

using namespace std::chrono_literals;
using connectivity::ConnectionKind;
using mdns::FakeMDnsNetwork;

// A data host whose first starts fail, as when another program holds the
// port. It counts a start while already listening: that would be a second
// listening socket.
class FlakyDataHost final : public LightConnections {
public:
    explicit FlakyDataHost(int failingStarts) : m_failingStarts(failingStarts) {}

    QCoro::Task<void> start() override {
        ++starts;
        if (starts <= m_failingStarts) {
            throw std::runtime_error("address in use");
        }
        if (running) {
            ++startsWhileListening;
        }
        running = true;
        co_return;
    }
    QCoro::Task<void> stop() override {
        running = false;
        co_return;
    }
    bool isRunning() const override { return running; }
    QCoro::Task<void> stopAllSockets() override {
        ++socketClosings;
        co_return;
    }
    void sendMessageToClient(const std::string&, const QByteArray&) override {}
    void updatePongTime(const std::string&) override {}

    int starts = 0;
    int startsWhileListening = 0;
    int socketClosings = 0;
    bool running = false;

private:
    int m_failingStarts;
};

// The server over fakes: a data host that fails its first starts, an mDNS
// network in memory, connectivity played by the test, and short timings
// (pause 5 ms, retry 20 ms, scan 30 ms). Every value of the holder is
// recorded as its phase, with "*" when marked loading.
class ServerLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_boxes.isValid());
        mdnsNetwork.setHostAddresses("box.local", {"198.18.0.1"});
    }
    void TearDown() override {
        m_phases.reset();
        m_container.reset();
    }

    Server& makeServer(int failingDataStarts = 0) {
        m_container = std::make_unique<state::Container>();
        m_container->overrideWith(boxManagerProvider, [this](state::Ref&) {
            auto boxes = std::make_unique<BoxManager>();
            boxes->openBoxes(m_boxes.path());
            return boxes;
        });
        m_container->overrideWith(serverProvider, [this, failingDataStarts](state::Ref& ref) {
            ServerHosts hosts{
                .makeConnections =
                    [this, failingDataStarts] {
                        auto host = std::make_unique<FlakyDataHost>(failingDataStarts);
                        dataHost = host.get();
                        return host;
                    },
                .makeMDns = [this] { return mdnsNetwork.makeMDns("box.local"); },
                .localAddresses = [] { return std::vector<std::string>{"198.18.0.1"}; },
                .watchConnectivity = connectivity.factory(),
                .initConfigUnlessInited = initConfigUnlessInited,
            };
            return std::make_unique<Server>(
                ref, hosts,
                Timings{.hostRestartPause = 5ms, .hostRetryDelay = 20ms, .mdnsScan = 30ms});
        });
        m_container->read(serverControllerProvider);
        m_phases =
            m_container->watch(serverProvider, [this](const state::AsyncValue<ServerState>& next) {
                const std::string phase = toString(next.value().networkState()).substr(13) +
                                          (next.isLoading() ? "*" : "");
                if (phases.empty() || phases.back() != phase) {
                    phases.push_back(phase);
                }
            });
        return server();
    }

    state::Container& container() { return *m_container; }
    Server& server() { return m_container->notifier(serverProvider); }
    ServerController& controller() { return m_container->notifier(serverControllerProvider); }
    TallyLights& registry() { return m_container->notifier(tallyLightsProvider); }
    std::string phase() { return phases.empty() ? "init" : phases.back(); }

    // Runs the loop until the phase is entered after the one waited for last, or 5 s. A
    // phase that lasts a moment (a retry comes 20 ms later) counts once it was recorded.
    void waitForPhase(const std::string& expected) {
        const auto entered = [this, &expected] {
            const std::size_t from = std::min(phasesWaitedFor, phases.size());
            return std::find(phases.begin() + static_cast<std::ptrdiff_t>(from), phases.end(),
                             expected);
        };
        QElapsedTimer waited;
        waited.start();
        while (entered() == phases.end() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        const auto found = entered();
        ASSERT_NE(found, phases.end()) << expected << " never came; the last phase is " << phase();
        phasesWaitedFor = static_cast<std::size_t>(found - phases.begin()) + 1;
    }
    // Runs the loop until the condition holds, or 5 s.
    static bool runUntil(const std::function<bool()>& condition) {
        QElapsedTimer waited;
        waited.start();
        while (!condition() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        return condition();
    }
    // Runs the loop for a while, for what must not happen.
    static void runFor(std::chrono::milliseconds duration) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < duration.count()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
    void connectLight(const std::string& id) {
        for (const std::string& json :
             {R"({"id":")" + id + R"(","type":"handshake","body":{"device_id":")" + id + R"("}})",
              R"({"id":")" + id +
                  R"(","type":"handshake_ack2","body":{"nickname":"x","color":{}}})"}) {
            m_container->notifier(dataMessageControllerProvider)
                .onMessageReceived(ordelle::DataMessage::fromBytes(
                    ordelle::DataOrigin::client, QByteArrayView(json.data(), json.size())));
        }
    }

    FakeMDnsNetwork mdnsNetwork;
    connectivity::FakeConnectivity connectivity;
    std::function<QCoro::Task<void>()> initConfigUnlessInited = []() -> QCoro::Task<void> {
        co_return;
    };
    FlakyDataHost* dataHost = nullptr;
    std::vector<std::string> phases;
    // How far waitForPhase has read the phases.
    std::size_t phasesWaitedFor = 0;

private:
    QTemporaryDir m_boxes;
    std::unique_ptr<state::Container> m_container;
    state::Subscription m_phases;
};

struct PhaseCase {
    const char* what;
    int failingDataStarts;
    int failingAdvertisements;
    std::vector<ConnectionKind> reports;
    std::vector<std::string> expected;
};

class PhaseTable : public ServerLifecycle, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseTable, FollowsTheNetworkAndTheHosts) {
    const PhaseCase& given = GetParam();
    mdnsNetwork.failNext(FakeMDnsNetwork::Step::advertisementStart, given.failingAdvertisements);
    makeServer(given.failingDataStarts);
    for (ConnectionKind kind : given.reports) {
        connectivity.report(kind);
        // Each report is heard once the one before has settled.
        runUntil([this] {
            return phase() != "rebootHosting" && !phase().ends_with("*") &&
                   !phase().ends_with("Down");
        });
    }
    runFor(80ms);
    EXPECT_EQ(phases, given.expected) << given.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhaseTable,
    ::testing::Values(
        PhaseCase{"no report: the phase stays init", 0, 0, {}, {}},
        PhaseCase{"a cable", 0, 0, {ConnectionKind::ethernet}, {"init*", "rebootHosting", "good"}},
        PhaseCase{"Wi-Fi", 0, 0, {ConnectionKind::wifi}, {"init*", "rebootHosting", "good"}},
        PhaseCase{"no network", 0, 0, {ConnectionKind::none}, {"init*", "noInternetConnection"}},
        PhaseCase{"mobile data changes nothing", 0, 0, {ConnectionKind::other}, {}},
        PhaseCase{"mobile data while online changes nothing",
                  0,
                  0,
                  {ConnectionKind::ethernet, ConnectionKind::other},
                  {"init*", "rebootHosting", "good"}},
        PhaseCase{"Ethernet to Wi-Fi while online changes nothing",
                  0,
                  0,
                  {ConnectionKind::ethernet, ConnectionKind::wifi},
                  {"init*", "rebootHosting", "good"}},
        PhaseCase{"still offline changes nothing",
                  0,
                  0,
                  {ConnectionKind::none, ConnectionKind::none},
                  {"init*", "noInternetConnection"}},
        PhaseCase{"cable out and in again",
                  0,
                  0,
                  {ConnectionKind::ethernet, ConnectionKind::none, ConnectionKind::ethernet},
                  {"init*", "rebootHosting", "good", "good*", "noInternetConnection",
                   "noInternetConnection*", "rebootHosting", "good"}},
        PhaseCase{"the port is taken twice",
                  2,
                  0,
                  {ConnectionKind::ethernet},
                  {"init*", "rebootHosting", "dataHostDown", "rebootHosting", "dataHostDown",
                   "rebootHosting", "good"}},
        PhaseCase{"the advertisement is refused once",
                  0,
                  1,
                  {ConnectionKind::ethernet},
                  {"init*", "rebootHosting", "dnsHostDown", "rebootHosting", "good"}}));

TEST_F(ServerLifecycle, BothHostsDownEndAllHostsDownAndEachIsRetried) {
    mdnsNetwork.failNext(FakeMDnsNetwork::Step::advertisementStart);
    makeServer(1);
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("allHostsDown");
    waitForPhase("good");
    EXPECT_EQ(dataHost->starts, 2);
    EXPECT_EQ(mdnsNetwork.liveAdvertisements(), 1);
}

// While the port is taken, the controller says why in words the window shows under its waiting
// sentences; once the data host starts, nothing.
TEST_F(ServerLifecycle, ATakenPortIsNamedUntilTheDataHostStarts) {
    makeServer(1);
    EXPECT_EQ(controller().dataHostFailure(), "");
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("dataHostDown");
    EXPECT_EQ(server().dataHostFailure(), "address in use");
    EXPECT_EQ(controller().dataHostFailure(), "text_err_data_host_start_2 5123 address in use");
    waitForPhase("good");
    EXPECT_EQ(controller().dataHostFailure(), "");
}

// While the network refuses the advertisement, the mDNS host is retried on its own: the lights
// that connected meanwhile keep their connections and stay connected on the window.
TEST_F(ServerLifecycle, ARetryOfTheAdvertisementAloneKeepsTheLightsConnected) {
    mdnsNetwork.failNext(FakeMDnsNetwork::Step::advertisementStart);
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("dnsHostDown");
    connectLight("A");
    ASSERT_EQ(registry().activeTallyLightCount(), 1);
    const int closingsBefore = dataHost->socketClosings;

    waitForPhase("good");
    EXPECT_EQ(dataHost->socketClosings, closingsBefore);
    EXPECT_EQ(registry().activeTallyLightCount(), 1);
}

TEST_F(ServerLifecycle, TheOperatorsRebootEndsGoodWithEveryLightToConnectAgain) {
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("good");
    connectLight("A");
    connectLight("B");
    ASSERT_EQ(registry().activeTallyLightCount(), 2);
    const int closingsBefore = dataHost->socketClosings;
    phases.clear();
    phasesWaitedFor = 0;

    QCoro::waitFor(controller().rebootHosts());

    EXPECT_EQ(phases, (std::vector<std::string>{"rebootHosting", "good"}));
    EXPECT_EQ(dataHost->socketClosings, closingsBefore + 1);
    EXPECT_EQ(registry().activeTallyLightCount(), 0);
    EXPECT_EQ(registry().allTallyLightCount(), 2);
    EXPECT_TRUE(controller().isDNSHostAvailable());
    EXPECT_TRUE(controller().isDataHostAvailable());
    EXPECT_EQ(controller().getDataHostPort(), 5123);
}

TEST_F(ServerLifecycle, AnOperatorsRebootDuringTheNetworkRebootWaitsForIt) {
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    // The network's reboot is in its scan when the operator reboots.
    runUntil([this] { return mdnsNetwork.startedBrowsers() > 0; });
    ASSERT_EQ(mdnsNetwork.startedBrowsers(), 1);
    QCoro::waitFor(controller().rebootHosts());
    waitForPhase("good");

    EXPECT_EQ(mdnsNetwork.mostLiveAdvertisements(), 1);
    EXPECT_EQ(mdnsNetwork.liveAdvertisements(), 1);
    EXPECT_EQ(dataHost->startsWhileListening, 0);
    EXPECT_TRUE(dataHost->running);
    EXPECT_EQ(dataHost->starts, 2);
}

TEST_F(ServerLifecycle, ARetryDuringAnotherRebootWaitsForIt) {
    makeServer(1);
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("dataHostDown");
    // The operator's reboot overlaps the retry that comes 20 ms later.
    QCoro::waitFor(controller().rebootHosts());
    // The first start failed; the operator's reboot and the retry each started it once more.
    EXPECT_TRUE(runUntil([this] { return dataHost->starts == 3 && phase() == "good"; }))
        << dataHost->starts << " starts, phase " << phase();
    EXPECT_EQ(dataHost->startsWhileListening, 0);
    EXPECT_EQ(mdnsNetwork.mostLiveAdvertisements(), 1);
    EXPECT_EQ(phase(), "good");
}

TEST_F(ServerLifecycle, LosingTheNetworkMidRebootStopsEverything) {
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    runUntil([this] { return mdnsNetwork.startedBrowsers() > 0; });
    connectivity.report(ConnectionKind::none);
    waitForPhase("noInternetConnection");
    runFor(100ms);
    EXPECT_EQ(phase(), "noInternetConnection");
    EXPECT_EQ(mdnsNetwork.liveAdvertisements(), 0);
    EXPECT_EQ(mdnsNetwork.startedBrowsers(), 0);
    EXPECT_FALSE(dataHost->running);
}

TEST_F(ServerLifecycle, NoRetryOutlivesTheNetwork) {
    makeServer(1000);
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("dataHostDown");
    connectivity.report(ConnectionKind::none);
    waitForPhase("noInternetConnection");
    const int starts = dataHost->starts;
    runFor(100ms);
    EXPECT_EQ(dataHost->starts, starts);
    EXPECT_EQ(phase(), "noInternetConnection");
}

TEST_F(ServerLifecycle, FinishingStopsEverythingAndHearsNoMoreNetwork) {
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("good");
    const int closings = dataHost->socketClosings;

    QCoro::waitFor(controller().finishServer());

    EXPECT_EQ(dataHost->socketClosings, closings + 1);
    EXPECT_FALSE(dataHost->running);
    EXPECT_EQ(mdnsNetwork.liveAdvertisements(), 0);
    EXPECT_EQ(connectivity.watchCount(), 0u);
    // A second finish, as when the container goes after the window, is harmless.
    QCoro::waitFor(controller().finishServer());
    EXPECT_FALSE(controller().isDNSHostAvailable());
    EXPECT_FALSE(controller().isDataHostAvailable());
}

TEST_F(ServerLifecycle, FinishingMidRebootLeavesNothingRunning) {
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    runUntil([this] { return mdnsNetwork.startedBrowsers() > 0; });
    QCoro::waitFor(controller().finishServer());
    runFor(100ms);
    EXPECT_EQ(mdnsNetwork.liveAdvertisements(), 0);
    EXPECT_EQ(mdnsNetwork.startedBrowsers(), 0);
    EXPECT_FALSE(dataHost->running);
}

TEST_F(ServerLifecycle, TheServerGoneMidRebootLeavesNothingBehind) {
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("rebootHosting");
    TearDown();
    runFor(100ms);
    EXPECT_EQ(mdnsNetwork.liveAdvertisements(), 0);
    EXPECT_EQ(mdnsNetwork.startedBrowsers(), 0);
}

TEST_F(ServerLifecycle, TheConfigurationStepRunsUntilItSucceeds) {
    // The first check fails (no route to the web service): the step keeps the failure to
    // itself and the server serves without it.
    int attempts = 0;
    bool inited = false;
    initConfigUnlessInited = [&attempts, &inited]() -> QCoro::Task<void> {
        if (!inited && ++attempts > 1) {
            inited = true;
        }
        co_return;
    };
    makeServer();
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("good");
    EXPECT_EQ(attempts, 1);
    connectivity.report(ConnectionKind::none);
    waitForPhase("noInternetConnection");
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("good");
    connectivity.report(ConnectionKind::none);
    waitForPhase("noInternetConnection");
    connectivity.report(ConnectionKind::ethernet);
    waitForPhase("good");
    EXPECT_EQ(attempts, 2);
}

TEST_F(ServerLifecycle, ClearingTheLogGoesThroughTheController) {
    makeServer();
    const state::Subscription panel = container().watch(serverLogProvider, [](const LogLines&) {});
    connectLight("A");
    ASSERT_FALSE(container().read(serverLogProvider).empty());
    controller().clearServerLog();
    EXPECT_TRUE(container().read(serverLogProvider).empty());
}

}  // namespace
}  // namespace app::testing_core
