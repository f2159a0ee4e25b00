// Measures on loopback the round trip of a "state" message from a light to the "state" that
// answers it, against a running tally server and against an epoll echo server (the machine's
// limit), with 1, 100 and 1000 lights connected to each; and the resident memory of both.
//
//   round_trip_bench --server-port 5123 --server-pid P --echo-port N --echo-pid Q
//                    [--trace FILE]
//
// Requests to the two servers alternate, so that both are measured under the same load of the
// machine. Modes: one request in flight (round robin over all lights) and bursts (every light
// at once), each back to back and with a pause between requests. tests/bench/run_round_trip.sh
// starts both servers and runs this.
//
// --trace writes every one-in-flight round trip with the time it was sent, and the time of every
// ping the lights got, so that the slow round trips of a run can be set beside what the servers
// did then.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/bench/bench_swarm.h"
#include "tests/bench/process_resources.h"
#include "tests/bench/round_trip_figures.h"

namespace round_trip_bench {
namespace {

using namespace std::chrono_literals;
using Samples = std::vector<std::chrono::nanoseconds>;

struct Options {
    std::string host = "127.0.0.1";
    std::uint16_t serverPort = 5123;
    std::optional<pid_t> serverPid;
    std::uint16_t echoPort = 0;
    std::optional<pid_t> echoPid;
    std::vector<std::size_t> counts{1, 100, 1000};
    std::size_t samples = 1000;
    std::chrono::milliseconds pause{50};
    // The time to the last answer of a burst is one figure per burst, and one slow wakeup moves
    // it: a median needs a few dozen of them.
    std::size_t minBursts = 25;
    std::string idPrefix = "BENCH";
    std::string traceFile;
};

struct Mode {
    bool burst = false;
    bool paced = false;
};

// What one mode gave for one server.
struct Measured {
    Samples roundTrips;
    // When each one-in-flight request was sent.
    std::vector<Clock::time_point> sentAt;
    Samples bursts;
};

struct Row {
    std::size_t lights = 0;
    Mode mode;
    Measured server;
    Measured echo;
};

// Lets the pause pass while both swarms answer their pings.
void idleBoth(BenchSwarm& first, BenchSwarm& second, std::chrono::microseconds time) {
    const Clock::time_point deadline = Clock::now() + time;
    while (Clock::now() < deadline) {
        first.idleFor(std::min<std::chrono::microseconds>(
            1ms, std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now())));
        second.idleFor(0us);
    }
}

void awaitAnswers(BenchSwarm& swarm, std::size_t answers) {
    std::size_t got = 0;
    if (!swarm.serveUntil(Clock::now() + 30s, [&] {
            got += swarm.takeAnswers();
            return got >= answers;
        })) {
        throw std::runtime_error(swarm.name() + " did not answer a state request in 30 s");
    }
}

void oneInFlight(BenchSwarm& swarm, std::size_t sample, Measured& measured) {
    BenchLight& light = swarm.light(sample % swarm.size());
    swarm.sendState(light);
    awaitAnswers(swarm, 1);
    measured.roundTrips.push_back(light.answeredAt - light.sentAt);
    measured.sentAt.push_back(light.sentAt);
}

void burst(BenchSwarm& swarm, Measured& measured) {
    const Clock::time_point start = Clock::now();
    for (std::size_t index = 0; index < swarm.size(); ++index) {
        swarm.sendState(swarm.light(index));
    }
    awaitAnswers(swarm, swarm.size());
    Clock::time_point last = start;
    for (std::size_t index = 0; index < swarm.size(); ++index) {
        const BenchLight& light = swarm.light(index);
        measured.roundTrips.push_back(light.answeredAt - light.sentAt);
        last = std::max(last, light.answeredAt);
    }
    measured.bursts.push_back(last - start);
}

Row measure(BenchSwarm& server, BenchSwarm& echo, Mode mode, const Options& options) {
    Row row{server.size(), mode, {}, {}};
    // Each server pauses between its own requests; the other one's request falls in between.
    const auto pause = std::chrono::duration_cast<std::chrono::microseconds>(options.pause) / 2;
    for (std::size_t round = 0; row.server.roundTrips.size() < options.samples ||
                                (mode.burst && round < options.minBursts);
         ++round) {
        for (auto [swarm, measured] : {std::pair{&server, &row.server}, {&echo, &row.echo}}) {
            if (mode.paced) {
                idleBoth(server, echo, pause);
            }
            if (mode.burst) {
                burst(*swarm, *measured);
            } else {
                oneInFlight(*swarm, round, *measured);
            }
        }
    }
    return row;
}

std::string modeName(Mode mode, const Options& options) {
    return std::string(mode.burst ? "burst of all" : "one in flight") +
           (mode.paced ? ", " + std::to_string(options.pause.count()) + " ms pause"
                       : ", back to back");
}

double ratio(double value, double baseline) {
    return baseline > 0 ? value / baseline : 0;
}

void printRoundTrips(const std::vector<Row>& rows, const Options& options) {
    std::printf("round trip of a \"state\" message on %s, microseconds (median, 99th percentile)\n",
                options.host.c_str());
    std::printf("%-30s %6s %8s %9s %9s %9s %9s %7s %7s\n", "mode", "lights", "samples", "server",
                "srv p99", "echo", "echo p99", "ratio", "p99 rt");
    for (Row row : rows) {
        const Figures server = figuresOf(row.server.roundTrips);
        const Figures echo = figuresOf(row.echo.roundTrips);
        std::printf("%-30s %6zu %8zu %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f\n",
                    modeName(row.mode, options).c_str(), row.lights, row.server.roundTrips.size(),
                    server.median, server.p99, echo.median, echo.p99,
                    ratio(server.median, echo.median), ratio(server.p99, echo.p99));
    }
}

void printBursts(const std::vector<Row>& rows, const Options& options) {
    std::printf(
        "\nbursts: every light asks at once; time to the last answer, milliseconds "
        "(median)\n");
    std::printf("%-30s %6s %7s %9s %9s %7s %14s %14s\n", "mode", "lights", "bursts", "server",
                "echo", "ratio", "server lights/s", "echo lights/s");
    for (Row row : rows) {
        if (!row.mode.burst) {
            continue;
        }
        const double server = figuresOf(row.server.bursts).median / 1000;
        const double echo = figuresOf(row.echo.bursts).median / 1000;
        std::printf("%-30s %6zu %7zu %9.2f %9.2f %7.2f %14.0f %14.0f\n",
                    modeName(row.mode, options).c_str(), row.lights, row.server.bursts.size(),
                    server, echo, ratio(server, echo),
                    server > 0 ? static_cast<double>(row.lights) / server * 1000 : 0,
                    echo > 0 ? static_cast<double>(row.lights) / echo * 1000 : 0);
    }
}

struct Memory {
    std::size_t lights = 0;
    std::optional<long> server;
    std::optional<long> echo;
};

void printMemory(const std::vector<Memory>& memory) {
    std::printf("\nresident memory, KiB\n");
    std::printf("%6s %10s %16s %10s %16s\n", "lights", "server", "server per light", "echo",
                "echo per light");
    const auto text = [](std::optional<long> kib) {
        return kib ? std::to_string(*kib) : std::string("-");
    };
    const auto perLight = [&](std::optional<long> kib, std::optional<long> idle,
                              std::size_t lights) {
        if (!kib || !idle || lights == 0) {
            return std::string("-");
        }
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f",
                      static_cast<double>(*kib - *idle) / static_cast<double>(lights));
        return std::string(figure);
    };
    for (const Memory& row : memory) {
        std::printf("%6zu %10s %16s %10s %16s\n", row.lights, text(row.server).c_str(),
                    perLight(row.server, memory.front().server, row.lights).c_str(),
                    text(row.echo).c_str(),
                    perLight(row.echo, memory.front().echo, row.lights).c_str());
    }
}

double secondsOf(Clock::time_point time) {
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

// One line per record, times in seconds of the steady clock:
//   sample <server|echo> <lights> <mode> <sent> <round trip in microseconds>
//   ping <server|echo> <arrived>
void writeTrace(const std::vector<Row>& rows, const BenchSwarm& server, const BenchSwarm& echo,
                const Options& options) {
    std::ofstream trace(options.traceFile);
    trace.precision(6);
    trace << std::fixed;
    for (const Row& row : rows) {
        for (auto [name, measured] : {std::pair{"server", &row.server}, {"echo", &row.echo}}) {
            for (std::size_t index = 0; index < measured->sentAt.size(); ++index) {
                trace << "sample " << name << ' ' << row.lights << " \""
                      << modeName(row.mode, options) << "\" " << secondsOf(measured->sentAt[index])
                      << ' '
                      << std::chrono::duration_cast<std::chrono::microseconds>(
                             measured->roundTrips[index])
                             .count()
                      << '\n';
            }
        }
    }
    for (const BenchSwarm* swarm : {&server, &echo}) {
        for (const Clock::time_point arrived : swarm->pingsArrived()) {
            trace << "ping " << swarm->name() << ' ' << secondsOf(arrived) << '\n';
        }
    }
    if (!trace) {
        throw std::runtime_error("cannot write the trace to " + options.traceFile);
    }
}

std::optional<long> residentOf(std::optional<pid_t> pid) {
    return pid ? residentKiB(*pid) : std::nullopt;
}

void run(const Options& options) {
    BenchSwarm server("server", options.host, options.serverPort, options.idPrefix);
    BenchSwarm echo("echo", "127.0.0.1", options.echoPort, options.idPrefix);
    std::vector<Memory> memory{{0, residentOf(options.serverPid), residentOf(options.echoPid)}};
    std::vector<Row> rows;
    for (const std::size_t count : options.counts) {
        server.growTo(count);
        echo.growTo(count);
        // Let the server finish what the handshakes started (its writes to disk) first.
        idleBoth(server, echo, 500ms);
        for (const Mode mode :
             {Mode{false, false}, Mode{false, true}, Mode{true, false}, Mode{true, true}}) {
            // A burst of one light is the one-in-flight case again.
            if (mode.burst && count == 1) {
                continue;
            }
            rows.push_back(measure(server, echo, mode, options));
        }
        memory.push_back({count, residentOf(options.serverPid), residentOf(options.echoPid)});
        std::fprintf(stderr, "round_trip_bench: %zu lights measured\n", count);
    }
    printRoundTrips(rows, options);
    printBursts(rows, options);
    printMemory(memory);
    if (!options.traceFile.empty()) {
        writeTrace(rows, server, echo, options);
    }
}

std::vector<std::size_t> countsFrom(const std::string& text) {
    std::vector<std::size_t> counts;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');) {
        const long count = std::atol(part.c_str());
        if (count < 1 || (!counts.empty() && static_cast<std::size_t>(count) <= counts.back())) {
            throw std::invalid_argument("--counts must be ascending positive numbers");
        }
        counts.push_back(static_cast<std::size_t>(count));
    }
    return counts;
}

Options parse(int argc, char* argv[]) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string name = argv[index];
        if (name == "--help") {
            std::printf(
                "round_trip_bench --server-port N [--server-pid P] --echo-port N "
                "[--echo-pid P]\n"
                "  [--host 127.0.0.1] [--counts 1,100,1000] [--samples 1000] [--pause-ms 50]\n"
                "  [--min-bursts 25] [--id-prefix BENCH] [--trace FILE]\n");
            std::exit(0);
        }
        if (index + 1 >= argc) {
            throw std::invalid_argument(name + " needs a value");
        }
        const std::string value = argv[++index];
        if (name == "--host") {
            options.host = value;
        } else if (name == "--server-port") {
            options.serverPort = static_cast<std::uint16_t>(std::atoi(value.c_str()));
        } else if (name == "--server-pid") {
            options.serverPid = static_cast<pid_t>(std::atol(value.c_str()));
        } else if (name == "--echo-port") {
            options.echoPort = static_cast<std::uint16_t>(std::atoi(value.c_str()));
        } else if (name == "--echo-pid") {
            options.echoPid = static_cast<pid_t>(std::atol(value.c_str()));
        } else if (name == "--counts") {
            options.counts = countsFrom(value);
        } else if (name == "--samples") {
            options.samples = static_cast<std::size_t>(std::max(1L, std::atol(value.c_str())));
        } else if (name == "--pause-ms") {
            options.pause = std::chrono::milliseconds(std::atol(value.c_str()));
        } else if (name == "--min-bursts") {
            options.minBursts = static_cast<std::size_t>(std::atol(value.c_str()));
        } else if (name == "--id-prefix") {
            options.idPrefix = value;
        } else if (name == "--trace") {
            options.traceFile = value;
        } else {
            throw std::invalid_argument("unknown option " + name + ", see --help");
        }
    }
    if (options.serverPort == 0 || options.echoPort == 0) {
        throw std::invalid_argument("--server-port and --echo-port are needed, see --help");
    }
    return options;
}

}  // namespace
}  // namespace round_trip_bench

int main(int argc, char* argv[]) {
    using namespace round_trip_bench;
    try {
        const Options options = parse(argc, argv);
        // A thousand lights need more descriptors than the usual 1024, here and in the servers.
        raiseOpenFileLimitOf(getpid());
        for (const std::optional<pid_t> pid : {options.serverPid, options.echoPid}) {
            if (pid && !raiseOpenFileLimitOf(*pid)) {
                std::fprintf(stderr, "round_trip_bench: cannot raise the file limit of %d\n",
                             static_cast<int>(*pid));
            }
        }
        run(options);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "round_trip_bench: %s\n", failure.what());
        return 1;
    }
}
