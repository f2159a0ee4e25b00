#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/controllers/data_message_controller.h"
#include "app/controllers/tally_light_controller.h"
#include "app/providers/global_color_provider.h"
#include "app/providers/server_log_provider.h"
#include "app/providers/server_provider.h"
#include "app/providers/tally_lights_provider.h"
#include "app/utils/box_manager.h"
#include "ordelle/logics/toast_manager.h"
#include "platform/state/container.h"
#include "tests/support/manual_clock.h"
#include "tests/support/quiet_network.h"

namespace app::testing_core {

// The lights as the core reaches them: every block sent, in order, and every
// pong recorded.
class RecordingLights final : public LightConnections {
public:
    QCoro::Task<void> start() override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
    bool isRunning() const override { return true; }
    QCoro::Task<void> stopAllSockets() override { co_return; }
    void sendMessageToClient(const std::string& lightId, const QByteArray& bytes) override {
        sent.emplace_back(lightId, bytes.toStdString());
    }
    void updatePongTime(const std::string& lightId) override { pongs.push_back(lightId); }

    std::vector<std::pair<std::string, std::string>> sent;
    std::vector<std::string> pongs;
};

class RecordingToasts final : public ordelle::ToastPresenter {
public:
    void present(const std::string& text, ordelle::ToastType type) override {
        shown.emplace_back(text, type);
    }
    std::vector<std::pair<std::string, ordelle::ToastType>> shown;
};

// The whole core over real box files in a temporary directory, with the
// lights and the screen recorded. The log is watched, as the log panel does.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_boxDirectory.isValid());
        startContainer();
    }

    void TearDown() override { m_container.reset(); }

    // A new container over the same boxes, as after a restart of the program.
    void restart() {
        m_container.reset();
        startContainer();
    }

    state::Container& container() { return *m_container; }
    Server& server() { return m_container->notifier(serverProvider); }
    TallyLightController& controller() {
        return m_container->notifier(tallyLightControllerProvider);
    }
    TallyLights& registry() { return m_container->notifier(tallyLightsProvider); }
    BoxManager& boxes() { return m_container->notifier(boxManagerProvider); }
    QString boxDirectory() const { return m_boxDirectory.path(); }
    const LogLines& log() { return m_container->read(serverLogProvider); }
    // Leaves the log to the program's own watchers, as when no log panel is shown.
    void stopWatchingTheLog() { m_logPanel = {}; }

    // A block from a light, as the data host hands it over.
    void receive(const std::string& json) {
        m_container->notifier(dataMessageControllerProvider)
            .onMessageReceived(ordelle::DataMessage::fromBytes(
                ordelle::DataOrigin::client, QByteArrayView(json.data(), json.size())));
    }
    // A light that hand-shakes and confirms.
    void connect(const std::string& id) {
        receive(R"({"id":")" + id + R"(","type":"handshake","body":{"device_id":")" + id +
                R"("}})");
        receive(
            R"({"id":")" + id +
            R"(","type":"handshake_ack2","body":{"nickname":"x","color":{"preview":1,"live":2}}})");
    }
    ordelle::DeviceState stateOf(const std::string& id) {
        return registry().getTallyLight(id).value().deviceState();
    }
    std::vector<std::string> logTexts() {
        std::vector<std::string> texts;
        for (const LogMessage& line : log()) {
            texts.push_back(toString(line));
        }
        return texts;
    }
    void forgetWhatWasSent() {
        lights().sent.clear();
        lights().pongs.clear();
        toasts.shown.clear();
    }
    RecordingLights& lights() { return *m_lights; }

    // How the server reaches the lights; recorded unless a test wants real connections.
    virtual std::unique_ptr<LightConnections> makeLightConnections(DataHostEvents&) {
        auto lights = std::make_unique<RecordingLights>();
        m_lights = lights.get();
        return lights;
    }

    // The test's own stand-ins, put in each new container before anything is read from it.
    virtual void overrideProviders(state::Container&) {}

    // The server's network: it never reports itself, so the server reboots
    // only when a test asks.
    testing_support::QuietNetwork network;
    RecordingToasts toasts;
    // The log's clock: it stands still until a test moves it.
    testing_support::ManualClock clock;
    // The server's, for its reboots.
    Timings serverTimings;
    // The registry's: every change is written at once, so that a test reads the box as it is
    // after each step. The tests of gathered writes set an interval and restart.
    Timings registryTimings{.registryWriteInterval = std::chrono::milliseconds(0)};

private:
    void startContainer() {
        m_container = std::make_unique<state::Container>();
        // Each container gets managers of its own: boxes in the test's directory and a toast
        // manager bound to the recording screen. Nothing outlives the container.
        m_container->overrideWith(boxManagerProvider, [this](state::Ref&) {
            auto boxes = std::make_unique<BoxManager>();
            boxes->openBoxes(m_boxDirectory.path());
            return boxes;
        });
        m_container->overrideWith(tallyLightsProvider, [this](state::Ref& ref) {
            return std::make_unique<TallyLights>(ref, registryTimings);
        });
        m_container->overrideWith(ordelle::toastManagerProvider, [this](state::Ref&) {
            return std::make_unique<ordelle::ToastManager>(&toasts);
        });
        m_container->overrideWith(serverProvider, [this](state::Ref& ref) {
            return std::make_unique<Server>(
                ref,
                network.hosts(
                    ref, [this](DataHostEvents& events) { return makeLightConnections(events); }),
                serverTimings);
        });
        m_container->overrideWith(serverLogProvider, [this](state::Ref& ref) {
            return std::make_unique<ServerLog>(ref, clock);
        });
        overrideProviders(*m_container);
        // As the program does: the server, and with it the message processor, from the start.
        m_container->read(serverProvider);
        m_logPanel = m_container->watch(serverLogProvider, [](const LogLines&) {});
    }

    QTemporaryDir m_boxDirectory;
    std::unique_ptr<state::Container> m_container;
    RecordingLights* m_lights = nullptr;
    state::Subscription m_logPanel;
};

}  // namespace app::testing_core
