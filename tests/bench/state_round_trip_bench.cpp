// Measures on loopback the round trip of a "state" message from a light to the "state" that
// answers it, with 1, 100 and 1000 lights connected, against a running server and against an
// echo server that this program starts, and the resident memory of both.
//
//   state_round_trip_bench --port 5123 --server-pid $(pidof tally_server)
//
// The server must accept that many lights: raise its max_connection setting first. Each light
// hand-shakes under the id <prefix><n>, so a server that keeps its known lights will keep these.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
#include <QProcess>
#include <QStringList>

#include "platform/error_hook/guarded_application.h"
#include "platform/error_hook/guarded_task.h"
#include "tests/bench/bench_light.h"
#include "tests/bench/echo_server.h"
#include "tests/bench/process_resources.h"
#include "tools/tally_light_sim/open_file_limit.h"

namespace state_bench {
namespace {

using namespace std::chrono_literals;
using Lights = std::vector<std::unique_ptr<BenchLight>>;

struct Target {
    const char* name;
    QString host;
    quint16 port;
    std::optional<pid_t> pid;
};

struct Options {
    Target server;
    std::vector<int> counts;
    int samples = 300;
    std::string idPrefix;
};

struct Figures {
    double medianMicroseconds = 0;
    double p99Microseconds = 0;
};

struct Row {
    int lights = 0;
    std::optional<Figures> roundTrip;
    std::optional<long> residentKiB;
};

// Lights that may be connecting at once: a crowd of connections that have not hand-shaken yet
// is what the server refuses.
constexpr int connectBatch = 32;

Figures figuresOf(std::vector<std::chrono::nanoseconds> samples) {
    std::ranges::sort(samples);
    const auto at = [&](double quantile) {
        const auto index =
            static_cast<std::size_t>(std::ceil(quantile * static_cast<double>(samples.size())) - 1);
        return std::chrono::duration<double, std::micro>(samples[index]).count();
    };
    return {at(0.5), at(0.99)};
}

QCoro::Task<void> connectLights(Lights& lights, int count, const Target& target,
                                const std::string& idPrefix) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (static_cast<int>(lights.size()) < count) {
        const std::size_t first = lights.size();
        const std::size_t last = std::min<std::size_t>(first + connectBatch, count);
        for (std::size_t index = first; index < last; ++index) {
            lights.push_back(std::make_unique<BenchLight>(idPrefix + std::to_string(index + 1)));
            lights.back()->connectTo(target.host, target.port);
        }
        while (!std::all_of(lights.begin() + static_cast<std::ptrdiff_t>(first), lights.end(),
                            [](const auto& light) { return light->isReady(); })) {
            if (std::any_of(lights.begin() + static_cast<std::ptrdiff_t>(first), lights.end(),
                            [](const auto& light) { return light->hasEnded(); })) {
                throw std::runtime_error(std::string(target.name) +
                                         " closed a light's connection "
                                         "(is its max_connection at least " +
                                         std::to_string(count) + "?)");
            }
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error(std::string(target.name) + " did not answer handshakes");
            }
            co_await QCoro::sleepFor(2ms);
        }
    }
}

QCoro::Task<std::vector<Row>> measure(const Target& target, const Options& options) {
    std::vector<Row> rows;
    if (target.pid) {
        rows.push_back({0, std::nullopt, residentKiB(*target.pid)});
    }
    Lights lights;
    for (const int count : options.counts) {
        co_await connectLights(lights, count, target, options.idPrefix);
        // Let the server finish what the handshakes started before it is measured.
        co_await QCoro::sleepFor(500ms);
        std::vector<std::chrono::nanoseconds> samples;
        for (int sample = 0; sample < options.samples; ++sample) {
            BenchLight& light = *lights[static_cast<std::size_t>(sample % count)];
            light.sendState();
            if (!co_await qCoro(&light, &BenchLight::stateAnswered, 10s)) {
                throw std::runtime_error(std::string(target.name) + " did not answer a state");
            }
            samples.push_back(light.lastRoundTrip());
        }
        rows.push_back({count, figuresOf(std::move(samples)),
                        target.pid ? residentKiB(*target.pid) : std::nullopt});
        std::fprintf(stderr, "%s: %d lights measured\n", target.name, count);
    }
    co_return rows;
}

std::optional<long> residentAt(const std::vector<Row>& rows, int lights) {
    for (const Row& row : rows) {
        if (row.lights == lights) {
            return row.residentKiB;
        }
    }
    return std::nullopt;
}

void print(const Options& options, const std::vector<Row>& server, const std::vector<Row>& echo) {
    std::printf("state round trip on %s, %d samples per row, in microseconds\n",
                qPrintable(options.server.host), options.samples);
    std::printf("%7s %14s %11s %12s %9s %13s\n", "lights", "server median", "server p99",
                "echo median", "echo p99", "median ratio");
    for (const Row& row : server) {
        if (!row.roundTrip) {
            continue;
        }
        const auto echoRow = std::ranges::find_if(echo, [&](const Row& candidate) {
            return candidate.lights == row.lights && candidate.roundTrip;
        });
        const Figures& baseline = *echoRow->roundTrip;
        std::printf("%7d %14.1f %11.1f %12.1f %9.1f %13.2f\n", row.lights,
                    row.roundTrip->medianMicroseconds, row.roundTrip->p99Microseconds,
                    baseline.medianMicroseconds, baseline.p99Microseconds,
                    row.roundTrip->medianMicroseconds / baseline.medianMicroseconds);
    }
    std::printf("\nresident memory in KiB\n");
    std::printf("%7s %10s %16s %10s\n", "lights", "server", "server per light", "echo");
    const std::optional<long> serverIdle = residentAt(server, 0);
    for (const int lights : [&] {
             std::vector<int> all{0};
             all.insert(all.end(), options.counts.begin(), options.counts.end());
             return all;
         }()) {
        const std::optional<long> serverKiB = residentAt(server, lights);
        const std::optional<long> echoKiB = residentAt(echo, lights);
        const auto text = [](std::optional<long> kib) {
            return kib ? std::to_string(*kib) : std::string("-");
        };
        char perLight[32] = "-";
        if (serverKiB && serverIdle && lights > 0) {
            std::snprintf(perLight, sizeof perLight, "%.1f",
                          static_cast<double>(*serverKiB - *serverIdle) / lights);
        }
        std::printf("%7d %10s %16s %10s\n", lights, text(serverKiB).c_str(), perLight,
                    text(echoKiB).c_str());
    }
}

QCoro::Task<void> run(Options options, Target echo) {
    try {
        const std::vector<Row> server = co_await measure(options.server, options);
        const std::vector<Row> baseline = co_await measure(echo, options);
        print(options, server, baseline);
        QCoreApplication::exit(0);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "state_round_trip_bench: %s\n", failure.what());
        QCoreApplication::exit(1);
    }
}

std::optional<std::vector<int>> countsFrom(const QString& text) {
    std::vector<int> counts;
    for (const QString& part : text.split(',')) {
        bool ok = false;
        const int count = part.toInt(&ok);
        if (!ok || count < 1 || (!counts.empty() && count <= counts.back())) {
            return std::nullopt;
        }
        counts.push_back(count);
    }
    return counts;
}

// The echo server runs as a child process, like the server under test, so that both are
// measured across the same process boundary.
int runEchoServer() {
    EchoServer echo;
    if (!echo.listen()) {
        std::fprintf(stderr, "state_round_trip_bench: the echo server cannot listen\n");
        return 1;
    }
    std::printf("port %u\n", echo.port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

}  // namespace
}  // namespace state_bench

int main(int argc, char* argv[]) {
    using namespace state_bench;
    errors::GuardedApplication<QCoreApplication> application(argc, argv);
    tally_sim::raiseOpenFileLimit();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Round trip of a \"state\" message with 1, 100 and 1000 lights connected, against a "
        "running tally server and against an echo server started here, with medians, 99th "
        "percentiles and the ratio; and the resident memory of both."));
    parser.addHelpOption();
    parser.addOptions({
        {"host", "Address of the server (default 127.0.0.1).", "address", "127.0.0.1"},
        {"port", "Port of the server (default 5123).", "port", "5123"},
        {"server-pid", "Process id of the server, to read its memory and raise its file limit.",
         "pid"},
        {"counts", "Numbers of connected lights, ascending (default 1,100,1000).", "list",
         "1,100,1000"},
        {"samples", "Round trips per row (default 300).", "n", "300"},
        {"id-prefix", "Prefix of the lights' ids (default BENCH).", "prefix", "BENCH"},
        {"echo-server", "Run as the echo server (used by the program itself)."},
    });
    parser.process(application);
    if (parser.isSet("echo-server")) {
        return runEchoServer();
    }

    Options options;
    options.server = {"server", parser.value("host"), parser.value("port").toUShort(),
                      std::nullopt};
    const auto counts = countsFrom(parser.value("counts"));
    options.samples = parser.value("samples").toInt();
    options.idPrefix = parser.value("id-prefix").toStdString();
    if (options.server.port == 0 || !counts || options.samples < 1) {
        std::fprintf(stderr, "state_round_trip_bench: bad options, see --help\n");
        return 2;
    }
    options.counts = *counts;
    if (parser.isSet("server-pid")) {
        options.server.pid = static_cast<pid_t>(parser.value("server-pid").toLongLong());
        if (!raiseOpenFileLimitOf(*options.server.pid)) {
            std::fprintf(stderr,
                         "state_round_trip_bench: cannot raise the server's file limit; "
                         "1000 lights may not fit\n");
        }
    }

    QProcess echoProcess;
    echoProcess.start(QCoreApplication::applicationFilePath(), {"--echo-server"});
    if (!echoProcess.waitForStarted() || !echoProcess.waitForReadyRead(10'000)) {
        std::fprintf(stderr, "state_round_trip_bench: the echo server did not start\n");
        return 1;
    }
    const QString portLine = QString::fromLatin1(echoProcess.readLine()).trimmed();
    const Target echo{"echo", QStringLiteral("127.0.0.1"), portLine.section(' ', 1).toUShort(),
                      static_cast<pid_t>(echoProcess.processId())};

    errors::spawnGuarded(run(std::move(options), echo));
    const int status = QCoreApplication::exec();
    echoProcess.kill();
    echoProcess.waitForFinished();
    return status;
}
