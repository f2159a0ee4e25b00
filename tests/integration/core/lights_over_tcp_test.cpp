// The whole core with the real data host on 127.0.0.1: what a light sees when it drops, comes
// back, or meets a reboot, with the registry and the log that the operator sees.

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/providers/data_host.h"
#include "tests/integration/core/core_fixture.h"
#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

namespace app::testing_core {
namespace {

using namespace std::chrono_literals;
using data_host_testing::messageBytes;
using data_host_testing::RawPeer;
using data_host_testing::runToEnd;
using data_host_testing::waitUntil;
using ordelle::DeviceState;
using ordelle::Json;
using ordelle::TallyProtocols;

class LightsOverTcp : public CoreFixture {
protected:
    LightsOverTcp() {
        serverTimings.hostRestartPause = 300ms;
        serverTimings.mdnsScan = 30ms;
    }

    std::unique_ptr<LightConnections> makeLightConnections(DataHostEvents& events) override {
        Timings timings;
        timings.pingInterval = 400ms;
        auto host =
            std::make_unique<DataHost>(events, timings, 0, [this] { return maxConnection; });
        m_host = host.get();
        return host;
    }

    void SetUp() override {
        CoreFixture::SetUp();
        ASSERT_EQ(runToEnd(server().rebootHost(true, true)), nullptr);
        ASSERT_EQ(server().serverState().networkState(), NetworkState::good);
    }

    std::unique_ptr<tally_sim::SimulatedLight> connectLight(
        const std::string& id, tally_sim::LightBehaviour behaviour = {}) {
        auto light = std::make_unique<tally_sim::SimulatedLight>(id, std::move(behaviour));
        light->connectTo(QStringLiteral("127.0.0.1"), m_host->port());
        return light;
    }

    bool hasState(const std::string& id, DeviceState deviceState) {
        const std::optional<ordelle::TallyLight> light = registry().getTallyLight(id);
        return light && light->deviceState() == deviceState;
    }

    // How many times a light confirmed its handshake, as the log tells the operator.
    std::size_t confirmations() {
        return static_cast<std::size_t>(std::ranges::count_if(
            logTexts(),
            [](const std::string& line) { return line.ends_with("text_tally_connected"); }));
    }

    std::int64_t maxConnection = 4;
    DataHost* m_host = nullptr;
};

// At max_connection 1, a light whose connection ends between handshake_ack1 and handshake_ack2
// must not stay connecting: it would count as connected for ever, and refuse itself when it
// comes back.
TEST_F(LightsOverTcp, ALightThatDropsInItsHandshakeIsLetBackInAtTheLimit) {
    maxConnection = 1;
    auto dropping = std::make_unique<RawPeer>(m_host->port());
    dropping->write(messageBytes("A", TallyProtocols::handshake, Json{{"device_id", "A"}}));
    ASSERT_TRUE(waitUntil([&] { return !dropping->messages().empty(); }));
    EXPECT_EQ(dropping->messages().front().type(), "handshake_ack1");
    EXPECT_TRUE(hasState("A", DeviceState::connecting));
    dropping->close();
    ASSERT_TRUE(waitUntil([&] { return hasState("A", DeviceState::disconnected); }));
    EXPECT_EQ(logTexts().back(), "LogType.departure: 0 text_tally_disconnected");

    const auto back = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return hasState("A", DeviceState::inactive); }));
    EXPECT_TRUE(back->isConnected());
    EXPECT_TRUE(toasts.shown.empty());
}

// A light that never confirms its handshake but answers every ping keeps its connection and
// stays connecting: no state is sent to it, and it counts as connected.
TEST_F(LightsOverTcp, ALightThatNeverConfirmsStaysConnectingWhileItAnswersPings) {
    tally_sim::LightBehaviour unconfirmed;
    unconfirmed.withholdConfirmation = true;
    const auto light = connectLight("U", unconfirmed);
    ASSERT_TRUE(waitUntil([&] { return data_host_testing::pingsReceived(*light) >= 3; }));
    EXPECT_TRUE(light->isConnected());
    EXPECT_TRUE(hasState("U", DeviceState::connecting));
    EXPECT_EQ(controller().numberOfConnectedTallyLights(), 1);
    EXPECT_EQ(confirmations(), 0u);
    EXPECT_TRUE(std::ranges::none_of(light->received(), [](const ordelle::DataMessage& message) {
        return message.type() == "state";
    }));
}

// A light that lost its power sends no end; when it comes back on a new connection, its answer
// comes at once on that connection, also at the limit, and the operator's commands reach it.
TEST_F(LightsOverTcp, ALightBackFromAPowerLossIsAnsweredOnItsNewConnection) {
    maxConnection = 1;
    auto powerless = std::make_unique<RawPeer>(m_host->port());
    powerless->write(
        messageBytes("A", TallyProtocols::handshake, Json{{"device_id", "A"}}) +
        messageBytes("A", TallyProtocols::handshake_ack2,
                     Json{{"nickname", "0"}, {"color", {{"preview", 1}, {"live", 2}}}}));
    ASSERT_TRUE(waitUntil([&] { return hasState("A", DeviceState::inactive); }));

    const auto back = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return !back->received().empty(); }));
    EXPECT_EQ(back->received().front().type(), "handshake_ack1");
    ASSERT_TRUE(waitUntil([&] { return powerless->isClosed(); }));
    // The light confirms on its new connection; the operator acts after that.
    ASSERT_TRUE(waitUntil([&] { return confirmations() == 2; }));
    controller().setLive("A", true);
    ASSERT_TRUE(waitUntil(
        [&] { return !back->received().empty() && back->received().back().type() == "state"; }));
    EXPECT_EQ(back->received().back().body()->at("state"), "live");
    EXPECT_TRUE(hasState("A", DeviceState::live));
    EXPECT_TRUE(toasts.shown.empty());
}

// A connection in its grace time when a reboot begins is closed with the others: a light that
// finished its handshake on it during the pause would be connected while marked disconnected.
TEST_F(LightsOverTcp, ARebootClosesConnectionsInTheirGraceTime) {
    const auto early = std::make_unique<RawPeer>(m_host->port());
    ASSERT_TRUE(early->waitConnected());
    data_host_testing::runEventLoopFor(100ms);

    QCoro::Task<void> reboot = server().rebootHost(true, true);
    ASSERT_TRUE(waitUntil([&] { return early->isClosed(); }));
    early->write(messageBytes("A", TallyProtocols::handshake, Json{{"device_id", "A"}}));
    ASSERT_EQ(runToEnd(std::move(reboot)), nullptr);
    EXPECT_EQ(server().serverState().networkState(), NetworkState::good);
    EXPECT_FALSE(registry().getTallyLight("A").has_value());

    const auto light = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return hasState("A", DeviceState::inactive); }));
}

// A light's own firmware may rename it with a character its code page lacks, written as a JSON
// escape, or with a control character. Such a name is refused where it arrives: the light keeps
// the name it had, and it is answered when it hand-shakes again.
TEST_F(LightsOverTcp, ANameTheLightsCannotTakeLeavesTheLightAbleToConnect) {
    testing_support::CapturedMessages captured;
    const std::string names[] = {R"(Cam \ud83d\ude00)", R"(Cam\n1)", R"(\u001b[2J)"};
    const auto light = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return hasState("A", DeviceState::inactive); }));
    auto attacker = std::make_unique<RawPeer>(m_host->port());
    for (const std::string& name : names) {
        attacker->write(QByteArray::fromStdString(
            R"({"id":"A","type":"nickname","body":{"nickname":")" + name + R"("}})"));
    }
    ASSERT_TRUE(waitUntil(
        [&] { return captured.startingWith("message refused").size() == std::ssize(names); }));
    attacker->close();
    EXPECT_EQ(registry().getNickname("A"), "0");

    // The light restarts: it comes back on a new connection, the old one gone.
    light->disconnectFromServer();
    const auto back = connectLight("A");
    ASSERT_TRUE(waitUntil([&] { return !back->received().empty(); }));
    EXPECT_EQ(back->received().front().type(), "handshake_ack1");
    EXPECT_EQ(back->received().front().body()->at("nickname"), "0");
    ASSERT_TRUE(waitUntil([&] { return confirmations() == 2; }));
}

}  // namespace
}  // namespace app::testing_core
