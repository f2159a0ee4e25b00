// Pushes 100,000 messages from 100 registered lights through the message
// processor, the registry and the server log, and prints the
// messages per second with the state container's diagnostics off and on.
//
//   build/bench/tests/bench/core_bench

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "app/controllers/data_message_controller.h"
#include "app/providers/server_log_provider.h"
#include "app/providers/server_provider.h"
#include "app/utils/box_manager.h"
#include "platform/state/container.h"
#include "platform/state/logger.h"
#include "tests/support/quiet_network.h"

namespace {

using app::DataHostEvents;
using app::LightConnections;
using ordelle::DataMessage;
using ordelle::DataOrigin;

constexpr int lightCount = 100;
constexpr int messageCount = 100'000;

// Lights that take every block and keep only the count.
class CountingLights final : public LightConnections {
public:
    QCoro::Task<void> start() override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
    bool isRunning() const override { return true; }
    QCoro::Task<void> stopAllSockets() override { co_return; }
    void sendMessageToClient(const std::string&, const QByteArray& bytes) override {
        sentBytes += bytes.size();
    }
    void updatePongTime(const std::string&) override { ++pongs; }

    qsizetype sentBytes = 0;
    int pongs = 0;
};

// Diagnostics are formatted as in the product but not printed: the figure is
// the cost of the program, not of the terminal.
std::size_t diagnosticLines = 0;
void countDiagnostics(QtMsgType, const QMessageLogContext&, const QString&) {
    ++diagnosticLines;
}

DataMessage decoded(const std::string& json) {
    return DataMessage::fromBytes(DataOrigin::client, QByteArrayView(json.data(), json.size()));
}

std::string lightId(int index) {
    return "light-" + std::to_string(index);
}

// The traffic of a show: mostly pongs and acknowledgements, some state
// questions and renames.
std::vector<DataMessage> traffic() {
    std::vector<DataMessage> messages;
    messages.reserve(messageCount);
    for (int index = 0; index < messageCount; ++index) {
        const std::string id = lightId(index % lightCount);
        switch (index % 5) {
            case 0:
            case 1:
                messages.push_back(decoded(R"({"id":")" + id + R"(","type":"pong"})"));
                break;
            case 2:
                messages.push_back(decoded(R"({"id":")" + id +
                                           R"(","type":"state_ack","body":{"state":"live"}})"));
                break;
            case 3:
                messages.push_back(
                    decoded(R"({"id":")" + id + R"(","type":"state","body":{"state":"live"}})"));
                break;
            default:
                messages.push_back(
                    decoded(R"({"id":")" + id +
                            R"(","type":"color","body":{"color":{"preview":1,"live":2}}})"));
                break;
        }
    }
    return messages;
}

double messagesPerSecond(bool diagnostics, const std::vector<DataMessage>& messages) {
    QLoggingCategory::setFilterRules(diagnostics ? QStringLiteral("tally.state.debug=true")
                                                 : QStringLiteral("tally.state.debug=false"));
    QTemporaryDir boxes;
    state::Logger logger;
    double rate = 0;
    {
        testing_support::QuietNetwork network;
        state::Container container(&logger);
        CountingLights* lights = nullptr;
        container.notifier(app::boxManagerProvider).openBoxes(boxes.path());
        container.overrideWith(app::serverProvider, [&lights, &network](state::Ref& ref) {
            return std::make_unique<app::Server>(ref,
                                                 network.hosts(ref, [&lights](DataHostEvents&) {
                                                     auto made = std::make_unique<CountingLights>();
                                                     lights = made.get();
                                                     return made;
                                                 }));
        });
        app::DataMessageController& processor =
            container.notifier(app::dataMessageControllerProvider);
        state::Subscription logPanel =
            container.watch(app::serverLogProvider, [](const app::LogLines&) {});
        for (int index = 0; index < lightCount; ++index) {
            const std::string id = lightId(index);
            processor.onMessageReceived(decoded(R"({"id":")" + id +
                                                R"(","type":"handshake","body":{"device_id":")" +
                                                id + R"("}})"));
            processor.onMessageReceived(
                decoded(R"({"id":")" + id +
                        R"(","type":"handshake_ack2","body":{"nickname":"x","color":{}}})"));
        }

        diagnosticLines = 0;
        QElapsedTimer timer;
        timer.start();
        for (const DataMessage& message : messages) {
            processor.onMessageReceived(message);
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        rate = messageCount / seconds;
        std::printf(
            "diagnostics %-3s  %9.0f messages/s  (%.3f s, %d pongs, %lld bytes sent, %zu "
            "diagnostic lines)\n",
            diagnostics ? "on" : "off", rate, seconds, lights->pongs,
            static_cast<long long>(lights->sentBytes), diagnosticLines);
    }
    return rate;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(countDiagnostics);
    const std::vector<DataMessage> messages = traffic();
    std::printf(
        "%d messages from %d registered lights through queue, processor, registry and log\n",
        messageCount, lightCount);
    for (int round = 0; round < 3; ++round) {
        messagesPerSecond(false, messages);
    }
    messagesPerSecond(true, messages);
    return 0;
}
