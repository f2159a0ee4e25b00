#include "tests/bench/bench_swarm.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace round_trip_bench {
namespace {

using namespace std::chrono_literals;

// Lights that may be hand-shaking at once: a crowd of connections that have not spoken yet is
// what a server turns away first.
constexpr std::size_t connectBatch = 32;

std::string failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// The wire type of a message, read without a JSON parser: the server writes compact objects
// whose "type" member comes before the body.
std::string typeOf(const std::string& object) {
    static const std::string key = "\"type\":\"";
    const std::size_t start = object.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + key.size();
    return object.substr(from, object.find('"', from) - from);
}

std::string bodyOf(const std::string& object) {
    static const std::string key = "\"body\":";
    const std::size_t start = object.find(key);
    return start == std::string::npos
               ? std::string("{}")
               : object.substr(start + key.size(), object.size() - start - key.size() - 1);
}

std::string message(const std::string& id, const std::string& type, const std::string& body) {
    return "{\"id\":\"" + id + "\",\"type\":\"" + type + "\"" +
           (body.empty() ? std::string() : ",\"body\":" + body) + "}";
}

}  // namespace

BenchSwarm::BenchSwarm(std::string name, std::string host, std::uint16_t port, std::string idPrefix)
    : m_name(std::move(name)),
      m_host(std::move(host)),
      m_port(port),
      m_idPrefix(std::move(idPrefix)),
      m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {
    if (m_epoll < 0) {
        throw std::runtime_error(failure("epoll_create1"));
    }
}

BenchSwarm::~BenchSwarm() {
    for (const BenchLight& light : m_lights) {
        ::close(light.fd);
    }
    ::close(m_epoll);
}

void BenchSwarm::growTo(std::size_t count) {
    m_lights.reserve(count);
    while (m_lights.size() < count) {
        const std::size_t first = m_lights.size();
        const std::size_t last = std::min(first + connectBatch, count);
        for (std::size_t index = first; index < last; ++index) {
            BenchLight light;
            light.id = m_idPrefix + std::to_string(index + 1);
            light.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(m_port);
            ::inet_pton(AF_INET, m_host.c_str(), &address.sin_addr);
            if (light.fd < 0 || ::connect(light.fd, reinterpret_cast<const sockaddr*>(&address),
                                          sizeof address) < 0) {
                throw std::runtime_error(m_name + ": " + failure("connect"));
            }
            const int noDelay = 1;
            ::setsockopt(light.fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            epoll_event watched{};
            watched.events = EPOLLIN;
            watched.data.u64 = index;
            ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, light.fd, &watched);
            m_lights.push_back(std::move(light));
            write(m_lights.back(), message(m_lights.back().id, "handshake",
                                           "{\"device_id\":\"" + m_lights.back().id + "\"}"));
        }
        const bool readied = serveUntil(Clock::now() + 60s, [&] {
            return std::all_of(m_lights.begin() + static_cast<std::ptrdiff_t>(first),
                               m_lights.end(), [](const BenchLight& light) { return light.ready; });
        });
        if (!readied) {
            throw std::runtime_error(m_name + " did not answer every handshake (is its " +
                                     "max_connection at least " + std::to_string(count) + "?)");
        }
    }
}

void BenchSwarm::sendState(BenchLight& light) {
    expectState(light);
    write(light, message(light.id, "state", "{\"state\":\"inactive\"}"));
}

void BenchSwarm::idleFor(std::chrono::microseconds time) {
    const Clock::time_point deadline = Clock::now() + time;
    serveUntil(deadline, [] { return false; });
}

void BenchSwarm::serveOnce(Clock::time_point deadline) {
    epoll_event ready[64];
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    const int count =
        ::epoll_wait(m_epoll, ready, 64, static_cast<int>(std::max<long>(0, left.count())));
    if (count < 0 && errno != EINTR) {
        throw std::runtime_error(failure("epoll_wait"));
    }
    for (int index = 0; index < count; ++index) {
        read(m_lights[ready[index].data.u64]);
    }
}

void BenchSwarm::read(BenchLight& light) {
    char bytes[16 * 1024];
    const ssize_t got = ::recv(light.fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
        throw std::runtime_error(m_name + " closed the connection of " + light.id +
                                 " (is its max_connection high enough?)");
    }
    const Clock::time_point arrived = Clock::now();
    // Follows braces and strings to cut the stream into objects; the server's texts here are
    // ASCII, so no CP949 lead byte needs care.
    for (ssize_t at = 0; at < got; ++at) {
        const char byte = bytes[at];
        if (light.depth == 0 && byte != '{') {
            continue;
        }
        light.inbox.push_back(byte);
        if (light.inString) {
            light.inString = light.escaped || byte != '"';
            light.escaped = !light.escaped && byte == '\\';
        } else if (byte == '"') {
            light.inString = true;
        } else if (byte == '{') {
            ++light.depth;
        } else if (byte == '}' && --light.depth == 0) {
            if (light.awaitingState && typeOf(light.inbox) == "state") {
                light.answeredAt = arrived;
                light.awaitingState = false;
                ++m_answers;
            } else {
                handle(light, light.inbox);
            }
            light.inbox.clear();
        }
    }
}

void BenchSwarm::expectState(BenchLight& light) {
    light.awaitingState = true;
    light.sentAt = Clock::now();
}

void BenchSwarm::handle(BenchLight& light, const std::string& object) {
    const std::string type = typeOf(object);
    if (type == "ping") {
        m_pingsArrived.push_back(Clock::now());
        write(light, message(light.id, "pong", {}));
    } else if (type == "handshake_ack1") {
        write(light, message(light.id, "handshake_ack2", bodyOf(object)));
        light.ready = true;
    } else if (type == "handshake") {
        // An echo server sends the handshake back: it stands for the answer.
        light.ready = true;
    }
}

void BenchSwarm::write(BenchLight& light, const std::string& bytes) {
    const ssize_t sent = ::send(light.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error(m_name + ": " + failure("send to " + light.id));
    }
}

}  // namespace round_trip_bench
