// The operator's window under a flood: 1,000 lights connected, 100 of them changing state ten
// times a second (1,000 state changes a second) and 100 log lines a second, for 20 seconds, with
// the window shown. WINDOW_BENCH_SECONDS, WINDOW_BENCH_LIGHTS and WINDOW_BENCH_CHANGING change
// the three numbers. Prints how late a 1 ms timer fires on the event loop (median and 99th
// percentile), the resident memory with 4 lights and with all, the memory each further light
// costs, and the time from start to the first painted frame.
//
//   QT_QPA_PLATFORM=offscreen build/bench/tests/bench/window_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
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
#include "tests/bench/confirmed_light.h"
#include "tests/bench/process_resources.h"
#include "tests/bench/round_trip_figures.h"
#include "tests/support/quiet_network.h"

namespace {

using namespace std::chrono_literals;

constexpr int changesPerLightPerSecond = 10;
constexpr int logLinesPerSecond = 100;

int setting(const char* name, int fallback) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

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

std::string lightId(int index) {
    return "light-" + std::to_string(index);
}

long residentKiB() {
    return round_trip_bench::residentKiB(getpid()).value_or(-1);
}

// The processor time this process has used so far, in seconds: on a loaded machine the
// lateness also counts the time the process waited for a core, this does not.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Joins lights from..to-1 and lets the window take them in.
void joinLights(app::DataHostEvents& processor, int from, int to) {
    for (int index = from; index < to; ++index) {
        bench::joinConfirmedLight(processor, lightId(index));
    }
    QCoreApplication::processEvents();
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
    const int seconds = setting("WINDOW_BENCH_SECONDS", 20);
    const int lightCount = setting("WINDOW_BENCH_LIGHTS", 1'000);
    const int changingLights = std::min(lightCount, setting("WINDOW_BENCH_CHANGING", 100));
    const int changesPerSecond = changingLights * changesPerLightPerSecond;
    FirstPaint firstPaint(sinceStart);
    application.installEventFilter(&firstPaint);

    QTemporaryDir boxes;
    state::Container container;
    container.notifier(app::boxManagerProvider).openBoxes(boxes.path());
    testing_support::QuietNetwork network;
    container.overrideWith(app::serverProvider, [&network](state::Ref& ref) {
        return std::make_unique<app::Server>(ref, network.hosts(ref, [](app::DataHostEvents&) {
            return std::make_unique<SilentLights>();
        }));
    });
    container.overrideWith(app::configProvider, [](state::Ref& ref) {
        return std::make_unique<app::Config>(ref, [] { return false; });
    });
    app::DataMessageController& processor = container.notifier(app::dataMessageControllerProvider);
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

    constexpr int fewLights = 4;
    joinLights(processor, 0, fewLights);
    const long fewLightsKiB = residentKiB();
    joinLights(processor, fewLights, lightCount);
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
            const std::string id = lightId(change % changingLights);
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
    std::vector<std::chrono::nanoseconds> lateness;
    QElapsedTimer probe;
    QTimer ticker;
    ticker.setSingleShot(true);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        lateness.push_back(std::chrono::nanoseconds(probe.nsecsElapsed()) - 1ms);
        probe.start();
        ticker.start(1);
    });
    probe.start();
    ticker.start(1);

    const double processorAtStart = processorSeconds();
    QTimer::singleShot(std::chrono::seconds(seconds), &application, &QCoreApplication::quit);
    QApplication::exec();
    const double processorUsed = processorSeconds() - processorAtStart;

    std::printf(
        "window_bench: %d lights, %d of them changing (%d state changes/s), %d log lines/s, %d s, "
        "window shown\n",
        lightCount, changingLights, changesPerSecond, logLinesPerSecond, seconds);
    std::printf("  state changes made: %d, log lines added: %d, processor time used: %.2f s\n",
                change, logLine, processorUsed);
    // Sorts the samples: the last is the latest.
    const round_trip_bench::Figures figures = round_trip_bench::figuresOf(lateness);
    const double latestMs =
        lateness.empty() ? 0.0 : std::chrono::duration<double, std::milli>(lateness.back()).count();
    std::printf(
        "  event loop lateness of a 1 ms timer: median %.2f ms, p99 %.2f ms, max %.2f ms "
        "(%zu samples)\n",
        figures.median / 1000, figures.p99 / 1000, latestMs, lateness.size());
    std::printf(
        "  resident memory: %ld KiB with %d lights, %ld KiB with %d lights settled, %ld KiB at "
        "the end\n",
        fewLightsKiB, fewLights, settledKiB, lightCount, residentKiB());
    std::printf("  memory per further light: %.1f KiB\n",
                static_cast<double>(settledKiB - fewLightsKiB) / (lightCount - fewLights));
    std::printf("  first painted frame: %lld ms after start\n", static_cast<long long>(firstFrame));
    // Before the window and the server go, with their lines on the error output.
    std::fflush(stdout);
    return 0;
}
