// Measures on loopback the time from a vision mixer's change to the "state" bytes at every light
// it affects, against a running tally server that follows a TSL 5.0 mixer over UDP, with 100
// lights each following one display of it:
//   a cut: one packet takes the live display off air and puts the next one live (2 lights);
//   a wipe: one packet changes all 100 displays (every light), preview on and off in turn.
// The figures are per light (from the packet sent to that light's "state") and per change (to the
// last affected light), median and 99th percentile.
//
//   mixer_latency_bench --seed CACHE_DIR            writes what the lights follow, before the
//                                                   server starts
//   mixer_latency_bench --server-port 5123 --mixer-port 18902
//
// tests/bench/run_mixer_latency.sh runs both around a server of its own.

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>

#include "app/utils/box_manager.h"
#include "tests/bench/bench_swarm.h"
#include "tests/bench/round_trip_figures.h"

namespace {

using namespace std::chrono_literals;
using round_trip_bench::BenchLight;
using round_trip_bench::BenchSwarm;
using round_trip_bench::Clock;
using Samples = std::vector<std::chrono::nanoseconds>;

constexpr std::size_t lightCount = 100;
constexpr const char* idPrefix = "MIX";
const QString mixerId = QStringLiteral("bench");

enum class Tally { off, live, preview };

// One TSL 5.0 display message: red (live) or green (preview) on all three tallies.
void appendDisplay(std::string& packet, std::uint16_t index, Tally tally) {
    const std::uint16_t colour = tally == Tally::live ? 1 : tally == Tally::preview ? 2 : 0;
    const std::uint16_t control = static_cast<std::uint16_t>(colour | colour << 2 | colour << 4);
    const std::string label = "Cam " + std::to_string(index);
    for (const std::uint16_t value : {index, control, static_cast<std::uint16_t>(label.size())}) {
        packet.push_back(static_cast<char>(value & 0xFF));
        packet.push_back(static_cast<char>(value >> 8));
    }
    packet += label;
}

// The whole packet: byte count, version 0, flags 0, screen 0, then the displays.
std::string packetOf(const std::vector<std::pair<std::uint16_t, Tally>>& displays) {
    std::string body(4, '\0');
    for (const auto& [index, tally] : displays) {
        appendDisplay(body, index, tally);
    }
    std::string packet;
    packet.push_back(static_cast<char>(body.size() & 0xFF));
    packet.push_back(static_cast<char>(body.size() >> 8));
    return packet + body;
}

class Mixer {
public:
    explicit Mixer(std::uint16_t port) : m_socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
        m_to.sin_family = AF_INET;
        m_to.sin_port = htons(port);
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~Mixer() { ::close(m_socket); }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    void send(const std::string& packet) const {
        if (::sendto(m_socket, packet.data(), packet.size(), 0,
                     reinterpret_cast<const sockaddr*>(&m_to), sizeof m_to) < 0) {
            throw std::runtime_error(std::string("sendto: ") + std::strerror(errno));
        }
    }

private:
    int m_socket;
    sockaddr_in m_to{};
};

int seed(const QString& cacheDirectory) {
    app::BoxManager boxes;
    boxes.openBoxes(cacheDirectory);
    for (std::size_t index = 1; index <= lightCount; ++index) {
        boxes.putFollowedInputs(idPrefix + std::to_string(index),
                                {{mixerId, QStringLiteral("0/%1").arg(index)}});
    }
    boxes.closeTallyLightBox();
    return 0;
}

// Sends the packet with the clocks of the affected lights started; collects each light's time and
// the time to the last of them. False when a light heard nothing within a second.
bool change(BenchSwarm& swarm, const Mixer& mixer, const std::vector<std::size_t>& affected,
            const std::string& packet, Samples& perLight, Samples& perChange) {
    for (const std::size_t index : affected) {
        BenchSwarm::expectState(swarm.light(index));
    }
    const Clock::time_point sent = Clock::now();
    mixer.send(packet);
    const bool all = swarm.serveUntil(sent + 1s, [&] {
        for (const std::size_t index : affected) {
            if (swarm.light(index).awaitingState) {
                return false;
            }
        }
        return true;
    });
    swarm.takeAnswers();
    if (!all) {
        return false;
    }
    Clock::time_point last = sent;
    for (const std::size_t index : affected) {
        perLight.push_back(swarm.light(index).answeredAt - sent);
        last = std::max(last, swarm.light(index).answeredAt);
    }
    perChange.push_back(last - sent);
    return true;
}

void print(const char* what, Samples& samples) {
    const round_trip_bench::Figures figures = round_trip_bench::figuresOf(samples);
    std::printf("  %-34s median %8.1f us   p99 %8.1f us   (%zu samples)\n", what, figures.median,
                figures.p99, samples.size());
}

int measure(std::uint16_t serverPort, std::uint16_t mixerPort) {
    BenchSwarm swarm("tally_server", "127.0.0.1", serverPort, idPrefix);
    swarm.growTo(lightCount);
    const Mixer mixer(mixerPort);
    // Every display off first, then time for the follower to see each light confirmed.
    std::vector<std::pair<std::uint16_t, Tally>> allOff;
    for (std::uint16_t index = 1; index <= lightCount; ++index) {
        allOff.emplace_back(index, Tally::off);
    }
    mixer.send(packetOf(allOff));
    swarm.idleFor(1s);

    Samples cutPerLight;
    Samples cutPerChange;
    std::size_t lost = 0;
    std::size_t live = 1;
    for (int cut = 0; cut < 1'000; ++cut) {
        const std::size_t next = live % lightCount + 1;
        const std::vector<std::pair<std::uint16_t, Tally>> displays{
            {static_cast<std::uint16_t>(live), Tally::off},
            {static_cast<std::uint16_t>(next), Tally::live}};
        // The first cut only puts a light live: the light before was off already.
        std::vector<std::size_t> affected{next - 1};
        if (cut > 0) {
            affected.insert(affected.begin(), live - 1);
        }
        lost +=
            change(swarm, mixer, affected, packetOf(displays), cutPerLight, cutPerChange) ? 0 : 1;
        live = next;
        swarm.idleFor(10ms);
    }
    // Off air again before the wipes, so that every display changes at each of them.
    mixer.send(packetOf(allOff));
    swarm.idleFor(500ms);

    Samples wipePerLight;
    Samples wipePerChange;
    std::vector<std::size_t> everyLight;
    for (std::size_t index = 0; index < lightCount; ++index) {
        everyLight.push_back(index);
    }
    for (int wipe = 0; wipe < 200; ++wipe) {
        std::vector<std::pair<std::uint16_t, Tally>> displays;
        for (std::uint16_t index = 1; index <= lightCount; ++index) {
            displays.emplace_back(index, wipe % 2 == 0 ? Tally::preview : Tally::off);
        }
        lost += change(swarm, mixer, everyLight, packetOf(displays), wipePerLight, wipePerChange)
                    ? 0
                    : 1;
        swarm.idleFor(20ms);
    }

    std::printf(
        "from a TSL 5.0 change (UDP, loopback) to the \"state\" bytes at the lights, "
        "%zu lights following:\n",
        lightCount);
    print("cut, each affected light", cutPerLight);
    print("cut, last of its 2 lights", cutPerChange);
    print("wipe, each of the 100 lights", wipePerLight);
    print("wipe, last of the 100 lights", wipePerChange);
    std::printf("  changes with a light that heard nothing within 1 s: %zu\n", lost);
    return lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    try {
        if (arguments.size() == 3 && arguments[1] == QStringLiteral("--seed")) {
            return seed(arguments[2]);
        }
        if (arguments.size() == 5 && arguments[1] == QStringLiteral("--server-port") &&
            arguments[3] == QStringLiteral("--mixer-port")) {
            return measure(static_cast<std::uint16_t>(arguments[2].toUInt()),
                           static_cast<std::uint16_t>(arguments[4].toUInt()));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "mixer_latency_bench: %s\n", failure.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: mixer_latency_bench --seed CACHE_DIR\n"
                 "       mixer_latency_bench --server-port PORT --mixer-port PORT\n");
    return 2;
}
