#include <chrono>
#include <stdexcept>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "platform/error_hook/guarded_task.h"
#include "tests/integration/core/core_fixture.h"

namespace app::testing_core {
namespace {

using namespace std::chrono_literals;

// A data host whose first starts fail, as when another program holds the port.
class FlakyDataHost final : public LightConnections {
public:
    explicit FlakyDataHost(int failingStarts) : m_failingStarts(failingStarts) {}

    QCoro::Task<void> start() override {
        ++starts;
        if (starts <= m_failingStarts) {
            throw std::runtime_error("address in use");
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
    int socketClosings = 0;
    bool running = false;

private:
    int m_failingStarts;
};

// The core with a data host that fails its first starts, and short timings.
class ServerReboot : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_boxes.isValid()); }
    void TearDown() override {
        m_phases.reset();
        m_container.reset();
    }

    Server& serverFailingStarts(int failingStarts) {
        m_container = std::make_unique<state::Container>();
        m_container->overrideWith(boxManagerProvider, [this](state::Ref&) {
            auto boxes = std::make_unique<BoxManager>();
            boxes->openTallyLightBox(m_boxes.path());
            return boxes;
        });
        m_container->overrideWith(serverProvider, [this, failingStarts](state::Ref& ref) {
            return std::make_unique<Server>(
                ref,
                [this, failingStarts](DataHostEvents&) {
                    auto host = std::make_unique<FlakyDataHost>(failingStarts);
                    dataHost = host.get();
                    return host;
                },
                Timings{.hostRestartPause = 5ms, .hostRetryDelay = 20ms});
        });
        m_container->read(dataMessageControllerProvider);
        m_phases =
            m_container->watch(serverProvider, [this](const state::AsyncValue<ServerState>& next) {
                if (phases.empty() || phases.back() != next.value().networkState()) {
                    phases.push_back(next.value().networkState());
                }
            });
        return m_container->notifier(serverProvider);
    }

    void connect(Server& server, const std::string& id) {
        for (const std::string& json :
             {R"({"id":")" + id + R"(","type":"handshake","body":{"device_id":")" + id + R"("}})",
              R"({"id":")" + id +
                  R"(","type":"handshake_ack2","body":{"nickname":"x","color":{}}})"}) {
            server.addDataMessageToStream(ordelle::DataMessage::fromBytes(
                ordelle::DataOrigin::client, QByteArrayView(json.data(), json.size())));
        }
    }

    void waitForPhase(NetworkState phase) {
        QElapsedTimer waited;
        waited.start();
        while ((phases.empty() || phases.back() != phase) && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        ASSERT_EQ(phases.back(), phase);
    }

    TallyLights& registry() { return m_container->notifier(tallyLightsProvider); }

    FlakyDataHost* dataHost = nullptr;
    std::vector<NetworkState> phases;

private:
    QTemporaryDir m_boxes;
    std::unique_ptr<state::Container> m_container;
    state::Subscription m_phases;
};

TEST_F(ServerReboot, EndsGoodWithEveryLightToConnectAgain) {
    Server& server = serverFailingStarts(0);
    connect(server, "A");
    connect(server, "B");
    ASSERT_EQ(registry().activeTallyLightCount(), 2);
    phases.clear();

    errors::spawnGuarded(server.rebootDataHost());
    waitForPhase(NetworkState::good);
    EXPECT_EQ(phases, (std::vector<NetworkState>{NetworkState::rebootHosting, NetworkState::good}));
    EXPECT_EQ(dataHost->socketClosings, 1);
    EXPECT_EQ(registry().activeTallyLightCount(), 0);
    EXPECT_EQ(registry().allTallyLightCount(), 2);
}

TEST_F(ServerReboot, AFailedStartIsRetriedUntilItWorks) {
    Server& server = serverFailingStarts(2);
    errors::spawnGuarded(server.rebootDataHost());
    waitForPhase(NetworkState::good);
    EXPECT_EQ(phases,
              (std::vector<NetworkState>{NetworkState::rebootHosting, NetworkState::dataHostDown,
                                         NetworkState::rebootHosting, NetworkState::dataHostDown,
                                         NetworkState::rebootHosting, NetworkState::good}));
    EXPECT_EQ(dataHost->starts, 3);
    // Each attempt closed the lights' connections again.
    EXPECT_EQ(dataHost->socketClosings, 3);
}

TEST_F(ServerReboot, AServerThatGoesMidRebootStopsThere) {
    Server& server = serverFailingStarts(0);
    errors::spawnGuarded(server.rebootDataHost());
    ASSERT_EQ(phases, std::vector<NetworkState>{NetworkState::rebootHosting});
    TearDown();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 50) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    EXPECT_EQ(phases, std::vector<NetworkState>{NetworkState::rebootHosting});
    SetUp();
}

}  // namespace
}  // namespace app::testing_core
