#include "platform/socket_io/linux/epoll_connection_set.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <span>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/socket_io/deferred_ends.h"

namespace socket_io {
namespace {

// Ready connections served per wakeup; the rest stay ready and are served on the next pass of
// the loop, so that timers and the listener are not held up by a crowd.
constexpr int maxEventsPerWakeup = 256;
// One read per ready connection and wakeup; a light's messages are far smaller, and what does
// not fit stays ready for the next pass.
constexpr std::size_t readChunkBytes = 16 * 1024;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

class EpollConnectionSet final : public ConnectionSet {
public:
    EpollConnectionSet(ConnectionEvents& events, ConnectionLimits limits)
        : m_events(events),
          m_limits(limits),
          m_deferredEnds(events),
          m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {
        if (m_epoll < 0) {
            throw std::system_error(errno, std::generic_category(), "epoll_create1");
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_epoll, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         errors::guarded([this](auto&&...) { serveReady(); }));
    }

    ~EpollConnectionSet() override {
        m_notifier.reset();
        for (const auto& entry : m_connections) {
            ::close(entry.second.fd);
        }
        ::close(m_epoll);
    }

    ConnectionId adopt(qintptr descriptor) override {
        const ConnectionId id = m_nextId++;
        const int fd = static_cast<int>(descriptor);
        // Small messages that wait for an answer: send them at once.
        const int noDelay = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        epoll_event watched{};
        watched.events = EPOLLIN;
        watched.data.u64 = id;
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0 ||
            ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &watched) < 0) {
            const QString failure = systemReason(errno);
            ::close(fd);
            m_deferredEnds.add(id, failure);
            return id;
        }
        m_connections.emplace(id, Connection{fd, {}, 0});
        return id;
    }

    std::optional<QString> send(ConnectionId id, QByteArrayView bytes) override {
        const auto found = m_connections.find(id);
        if (found == m_connections.end()) {
            return m_deferredEnds.failureOf(id).value_or(
                QStringLiteral("the connection is closed"));
        }
        Connection& connection = found->second;
        qsizetype taken = 0;
        // While a wakeup with several ready connections is served, everything waits for its end.
        if (connection.unsent.isEmpty() && !m_holding) {
            // A peer that has gone must not end the process with SIGPIPE.
            const ssize_t sent = ::send(connection.fd, bytes.data(),
                                        static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
            if (sent < 0 && !wouldBlock(errno)) {
                return endLater(id, systemReason(errno));
            }
            taken = sent < 0 ? 0 : static_cast<qsizetype>(sent);
            if (taken == bytes.size()) {
                return std::nullopt;
            }
        }
        const qsizetype waiting = connection.unsent.size() - connection.unsentOffset;
        if (waiting + bytes.size() - taken > m_limits.maxUnsentBytes) {
            return endLater(id, QStringLiteral("the peer does not read what is sent"));
        }
        // A connection with bytes already waiting for the system is written when it is ready.
        if (connection.unsent.isEmpty()) {
            if (m_holding) {
                m_held.push_back(id);
            } else {
                watch(id, connection.fd, EPOLLIN | EPOLLOUT);
            }
        }
        connection.unsent.append(bytes.sliced(taken));
        return std::nullopt;
    }

    void close(ConnectionId id) override {
        const auto found = m_connections.find(id);
        if (found == m_connections.end()) {
            m_deferredEnds.remove(id);
            return;
        }
        // What was sent before the close leaves, as far as the system takes it now; closing
        // drops the descriptor from the epoll set too.
        writeUnsent(found->second);
        ::close(found->second.fd);
        m_connections.erase(found);
    }

    std::size_t size() const override { return m_connections.size() + m_deferredEnds.size(); }

private:
    struct Connection {
        int fd = -1;
        // Bytes sent but not taken by the system yet; those before the offset have gone.
        QByteArray unsent;
        qsizetype unsentOffset = 0;
    };

    void watch(ConnectionId id, int fd, std::uint32_t events) {
        epoll_event watched{};
        watched.events = events;
        watched.data.u64 = id;
        ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &watched);
    }

    // When a wakeup brings several ready connections, what the handlers send is held until all
    // of them have been read and handled, and then written back to back: a burst of lights is
    // answered in one run of writes instead of one write between every two reads. A single
    // ready connection is answered as its handler writes: holding would add the handler's work
    // after the answer (the log, the watchers) to the light's wait.
    void serveReady() {
        std::array<epoll_event, maxEventsPerWakeup> ready{};
        const int count = ::epoll_wait(m_epoll, ready.data(), maxEventsPerWakeup, 0);
        m_holding = count > 1;
        // What was held goes out even when a handler threw: the other lights' answers are theirs.
        std::exception_ptr thrown;
        try {
            serve(std::span(ready.data(), static_cast<std::size_t>(std::max(count, 0))));
        } catch (...) {
            thrown = std::current_exception();
        }
        m_holding = false;
        sendHeld();
        if (thrown) {
            std::rethrow_exception(thrown);
        }
    }

    void serve(std::span<const epoll_event> ready) {
        for (const epoll_event& event : ready) {
            // A handler may close any connection, this one included, so each step looks the
            // connection up again.
            if ((event.events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0 && !read(event.data.u64)) {
                continue;
            }
            if ((event.events & EPOLLOUT) != 0) {
                flush(event.data.u64);
            }
        }
    }

    void sendHeld() {
        for (const ConnectionId id : std::exchange(m_held, {})) {
            const auto found = m_connections.find(id);
            if (found == m_connections.end()) {
                continue;
            }
            Connection& connection = found->second;
            if (const std::optional<int> error = writeUnsent(connection)) {
                endNow(id, systemReason(*error));
            } else if (!connection.unsent.isEmpty()) {
                watch(id, connection.fd, EPOLLIN | EPOLLOUT);
            }
        }
    }

    // False when the connection is gone afterwards.
    bool read(ConnectionId id) {
        const auto found = m_connections.find(id);
        if (found == m_connections.end()) {
            return false;
        }
        const ssize_t got = ::recv(found->second.fd, m_readChunk.data(), m_readChunk.size(), 0);
        if (got > 0) {
            m_events.onReceived(id, QByteArrayView(m_readChunk.data(), got));
            return m_connections.contains(id);
        }
        if (got < 0 && wouldBlock(errno)) {
            return true;
        }
        endNow(id, got == 0 ? QString() : systemReason(errno));
        return false;
    }

    void flush(ConnectionId id) {
        const auto found = m_connections.find(id);
        if (found == m_connections.end() || found->second.unsent.isEmpty()) {
            return;
        }
        Connection& connection = found->second;
        if (const std::optional<int> error = writeUnsent(connection)) {
            endNow(id, systemReason(*error));
        } else if (connection.unsent.isEmpty()) {
            watch(id, connection.fd, EPOLLIN);
        }
    }

    // Gives the system what it takes of the unsent bytes; the error, if the connection failed.
    static std::optional<int> writeUnsent(Connection& connection) {
        if (connection.unsent.isEmpty()) {
            return std::nullopt;
        }
        const ssize_t sent = ::send(
            connection.fd, connection.unsent.constData() + connection.unsentOffset,
            static_cast<size_t>(connection.unsent.size() - connection.unsentOffset), MSG_NOSIGNAL);
        if (sent < 0) {
            return wouldBlock(errno) ? std::nullopt : std::optional<int>(errno);
        }
        connection.unsentOffset += sent;
        if (connection.unsentOffset == connection.unsent.size()) {
            connection.unsent = QByteArray();
            connection.unsentOffset = 0;
        }
        return std::nullopt;
    }

    void endNow(ConnectionId id, const QString& failure) {
        close(id);
        m_events.onEnded(id, failure);
    }

    QString endLater(ConnectionId id, const QString& failure) {
        close(id);
        m_deferredEnds.add(id, failure);
        return failure;
    }

    ConnectionEvents& m_events;
    const ConnectionLimits m_limits;
    DeferredEnds m_deferredEnds;
    const int m_epoll;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unordered_map<ConnectionId, Connection> m_connections;
    ConnectionId m_nextId = 1;
    // Set while a wakeup with several ready connections is served; the connections whose
    // answers wait for its end.
    bool m_holding = false;
    std::vector<ConnectionId> m_held;
    // One read buffer for all connections: what a read brings is handed over at once.
    std::array<char, readChunkBytes> m_readChunk{};
};

}  // namespace

std::unique_ptr<ConnectionSet> makeEpollConnectionSet(ConnectionEvents& events,
                                                      ConnectionLimits limits) {
    return std::make_unique<EpollConnectionSet>(events, limits);
}

}  // namespace socket_io
