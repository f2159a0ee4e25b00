#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace round_trip_bench {

using Clock = std::chrono::steady_clock;

// One light of the swarm: a plain socket that hand-shakes, answers pings and times its
// "state" messages.
struct BenchLight {
    int fd = -1;
    std::string id;
    // Bytes of an object not complete yet.
    std::string inbox;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool ready = false;
    bool awaitingState = false;
    Clock::time_point sentAt;
    Clock::time_point answeredAt;
};

// Lights connected to one server over loopback, all served by one epoll set in this thread; no
// Qt, so that the client costs the same against every server it measures.
class BenchSwarm {
public:
    BenchSwarm(std::string name, std::string host, std::uint16_t port, std::string idPrefix);
    ~BenchSwarm();
    BenchSwarm(const BenchSwarm&) = delete;
    BenchSwarm& operator=(const BenchSwarm&) = delete;

    const std::string& name() const noexcept { return m_name; }
    std::size_t size() const noexcept { return m_lights.size(); }
    BenchLight& light(std::size_t index) { return m_lights[index]; }

    // Connects lights until there are this many, each hand-shaken; throws on a refusal or when
    // the server does not answer in time.
    void growTo(std::size_t count);
    // Sends the light a "state" request and starts its clock.
    void sendState(BenchLight& light);
    // Starts the light's clock for a "state" that something else makes the server send.
    static void expectState(BenchLight& light);
    // Serves what arrives until the deadline or until `done` holds; answers pings meanwhile.
    template <class Done>
    bool serveUntil(Clock::time_point deadline, Done done) {
        while (!done()) {
            if (Clock::now() >= deadline) {
                return false;
            }
            serveOnce(deadline);
        }
        return true;
    }
    // Lets the time pass while answering pings.
    void idleFor(std::chrono::microseconds time);
    // State answers received since the last call.
    std::size_t takeAnswers() noexcept { return std::exchange(m_answers, 0); }
    // When each ping arrived, for a trace that sets slow round trips beside the server's pings.
    const std::vector<Clock::time_point>& pingsArrived() const noexcept { return m_pingsArrived; }

private:
    void serveOnce(Clock::time_point deadline);
    void read(BenchLight& light);
    void handle(BenchLight& light, const std::string& object);
    void write(BenchLight& light, const std::string& bytes);

    const std::string m_name;
    const std::string m_host;
    const std::uint16_t m_port;
    const std::string m_idPrefix;
    const int m_epoll;
    std::vector<BenchLight> m_lights;
    std::size_t m_answers = 0;
    std::vector<Clock::time_point> m_pingsArrived;
};

}  // namespace round_trip_bench
