// The operator's window under a flood: 100 lights connected, 1,000 state changes and 100 log
// lines per second for 20 seconds (WINDOW_BENCH_SECONDS changes it), with the window shown.
// Prints how late a 1 ms timer fires on the event loop (median and 99th percentile), the
// resident memory, and the time from start to the first painted frame.
//
//   QT_QPA_PLATFORM=offscreen build/bench/tests/bench/window_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>

#include "app/controllers/data_message_controller.h"
#include "app/controllers/tally_light_controller.h"
#include "app/controllers/version_gate.h"
#include "app/providers/config_provider.h"
#include "app/providers/server_log_provider.h"
#include "app/providers/server_provider.h"
#include "app/routes/my_app.h"
#include "app/utils/box_manager.h"
#include "platform/connectivity/fake_connectivity.h"
#include "platform/keyboard_hook/fake_keyboard_hook.h"
#include "platform/state/container.h"
#include "tests/support/quiet_network.h"

namespace {

using namespace std::chrono_literals;

constexpr int lightCount = 100;
constexpr int changesPerSecond = 1'000;
constexpr int logLinesPerSecond = 100;

// Lights that take every block and forget it.
class SilentLights final : public app::LightConnections {
public:
    QCoro::Task<void> start() override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
    bool isRunning() const override { return true; }
    QCoro::Task<void> stopAllSockets() override { co_return; }
    void sendMessageToClient(const std::string&, const QByteArray&) override {}
    void updatePongTime(const std::string&) override {}
};

class NoLinks final : public app::LinkOpener {
public:
    bool openLink(const QUrl&) override { return false; }
};

ordelle::DataMessage decoded(const std::string& json) {
    return ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client,
                                           QByteArrayView(json.data(), json.size()));
}

std::string lightId(int index) {
    return "light-" + std::to_string(index);
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// Notes the first paint of any widget.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& clock) : m_clock(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (at < 0 && event->type() == QEvent::Paint) {
            at = m_clock.elapsed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& m_clock;
};

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tally.*.debug=false"));
    const int seconds = qEnvironmentVariableIsSet("WINDOW_BENCH_SECONDS")
                            ? qEnvironmentVariableIntValue("WINDOW_BENCH_SECONDS")
                            : 20;
    FirstPaint firstPaint(sinceStart);
    application.installEventFilter(&firstPaint);

    QTemporaryDir boxes;
    state::Container container;
    container.notifier(app::boxManagerProvider).openTallyLightBox(boxes.path());
    testing_support::QuietNetwork network;
    container.overrideWith(app::serverProvider, [&network](state::Ref& ref) {
        return std::make_unique<app::Server>(ref, network.hosts([](app::DataHostEvents&) {
            return std::make_unique<SilentLights>();
        }));
    });
    container.overrideWith(app::configProvider, [](state::Ref& ref) {
        return std::make_unique<app::Config>(ref, [] { return false; });
    });
    container.read(app::dataMessageControllerProvider);
    keyboard_hook::FakeKeyboardHook keyboard;
    connectivity::FakeConnectivity connectivity;
    NoLinks links;
    app::MyApp window(container, app::WindowServices{.keyboardHook = keyboard,
                                                     .linkOpener = links,
                                                     .watchConnectivity = connectivity.factory()});
    window.show();
    app::Server& server = container.notifier(app::serverProvider);
    server.setNetworkState(app::NetworkState::good);
    while (firstPaint.at < 0 && sinceStart.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const qint64 firstFrame = firstPaint.at;

    for (int index = 0; index < lightCount; ++index) {
        const std::string id = lightId(index);
        server.addDataMessageToStream(decoded(
            R"({"id":")" + id + R"(","type":"handshake","body":{"device_id":")" + id + R"("}})"));
        server.addDataMessageToStream(decoded(
            R"({"id":")" + id +
            R"(","type":"handshake_ack2","body":{"nickname":"x","color":{"preview":1,"live":2}}})"));
    }
    QCoreApplication::processEvents();
    const long settledKiB = residentKiB();

    app::TallyLightController& lights = container.notifier(app::tallyLightControllerProvider);
    app::ServerLog& log = container.notifier(app::serverLogProvider);
    int change = 0;
    int logLine = 0;
    QElapsedTimer running;
    running.start();
    // Every 10 ms, the changes and lines due by now.
    QTimer driver;
    driver.setTimerType(Qt::PreciseTimer);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        const qint64 elapsed = running.elapsed();
        while (change < elapsed * changesPerSecond / 1000) {
            const std::string id = lightId(change % lightCount);
            if (change % 2 == 0) {
                lights.setPreview(id, true);
            } else {
                lights.setLive(id, true);
            }
            ++change;
        }
        while (logLine < elapsed * logLinesPerSecond / 1000) {
            log.log(app::LogType::info, "bench line " + std::to_string(logLine));
            ++logLine;
        }
    });
    driver.start(10);

    // How late a 1 ms timer fires, again and again.
    std::vector<double> lateness;
    QElapsedTimer probe;
    QTimer ticker;
    ticker.setSingleShot(true);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        lateness.push_back(static_cast<double>(probe.nsecsElapsed()) / 1e6 - 1.0);
        probe.start();
        ticker.start(1);
    });
    probe.start();
    ticker.start(1);

    QTimer::singleShot(std::chrono::seconds(seconds), &application, &QCoreApplication::quit);
    QApplication::exec();

    std::printf("window_bench: %d lights, %d state changes/s, %d log lines/s, %d s, window shown\n",
                lightCount, changesPerSecond, logLinesPerSecond, seconds);
    std::printf("  state changes made: %d, log lines added: %d\n", change, logLine);
    std::printf(
        "  event loop lateness of a 1 ms timer: median %.2f ms, p99 %.2f ms, max %.2f ms "
        "(%zu samples)\n",
        percentile(lateness, 0.5), percentile(lateness, 0.99), percentile(lateness, 1.0),
        lateness.size());
    std::printf("  resident memory: %ld KiB with %d lights settled, %ld KiB at the end\n",
                settledKiB, lightCount, residentKiB());
    std::printf("  first painted frame: %lld ms after start\n", static_cast<long long>(firstFrame));
    return 0;
}
