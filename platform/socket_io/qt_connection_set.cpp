#include <algorithm>
#include <unordered_map>

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QTcpSocket>

#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/socket_io/close_descriptor.h"
#include "platform/socket_io/connection_set.h"
#include "platform/socket_io/deferred_ends.h"
#include "platform/socket_io/direct_send.h"

namespace socket_io {
namespace {

// Each connection is a Qt socket with notifiers of its own; what a wakeup costs is up to Qt's
// dispatcher.
class QtConnectionSet final : public ConnectionSet {
public:
    QtConnectionSet(ConnectionEvents& events, ConnectionLimits limits)
        : m_events(events), m_limits(limits), m_deferredEnds(events) {}

    ~QtConnectionSet() override {
        for (const auto& entry : m_connections) {
            release(entry.second);
        }
    }

    ConnectionId adopt(qintptr descriptor) override {
        const ConnectionId id = m_nextId++;
        auto* const socket = new QTcpSocket(&m_context);
        if (!socket->setSocketDescriptor(descriptor)) {
            m_deferredEnds.add(id, socket->errorString());
            delete socket;
            closeDescriptor(descriptor);
            return id;
        }
        m_connections.emplace(id, socket);
        // Small messages that wait for an answer: send them at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(socket, &QTcpSocket::readyRead, &m_context,
                         errors::guarded([this, id, socket] { read(id, socket); }));
        QObject::connect(socket, &QAbstractSocket::errorOccurred, &m_context,
                         errors::guarded([this, id, socket](QAbstractSocket::SocketError error) {
                             // The peer closing its end is how a connection normally ends.
                             endNow(id, error == QAbstractSocket::RemoteHostClosedError
                                            ? QString()
                                            : socket->errorString());
                         }));
        QObject::connect(socket, &QAbstractSocket::disconnected, &m_context,
                         errors::guarded([this, id] { endNow(id, QString()); }));
        return id;
    }

    std::optional<QString> send(ConnectionId id, QByteArrayView bytes) override {
        const auto found = m_connections.find(id);
        if (found == m_connections.end()) {
            return m_deferredEnds.failureOf(id).value_or(
                QStringLiteral("the connection is closed"));
        }
        QTcpSocket* const socket = found->second;
        // Straight to the system while nothing waits in Qt's buffer, so that the order of the
        // bytes is kept and Qt keeps no write chunk for a connection that never needs one;
        // whatever the system does not take at once goes through Qt, which writes it when it
        // can and reports a failure.
        qint64 taken = 0;
        if (socket->bytesToWrite() == 0) {
            taken = std::max<qint64>(
                0, sendDirect(socket->socketDescriptor(), bytes.data(), bytes.size()));
        }
        if (taken == bytes.size()) {
            return std::nullopt;
        }
        if (socket->bytesToWrite() + bytes.size() - taken > m_limits.maxUnsentBytes) {
            close(id);
            const QString failure = QStringLiteral("the peer does not read what is sent");
            m_deferredEnds.add(id, failure);
            return failure;
        }
        if (socket->write(bytes.data() + taken, bytes.size() - taken) < 0) {
            return socket->errorString();
        }
        return std::nullopt;
    }

    void close(ConnectionId id) override {
        const auto found = m_connections.find(id);
        if (found == m_connections.end()) {
            m_deferredEnds.remove(id);
            return;
        }
        release(found->second);
        m_connections.erase(found);
    }

    std::size_t size() const override { return m_connections.size() + m_deferredEnds.size(); }

private:
    // Stops listening to the socket and destroys it, after giving the system what it takes now
    // of what Qt still holds for it; the rest is dropped.
    void release(QTcpSocket* socket) {
        QObject::disconnect(socket, nullptr, &m_context, nullptr);
        socket->flush();
        socket->abort();
        socket->deleteLater();
    }

    void read(ConnectionId id, QTcpSocket* socket) {
        // Asking for exactly what is buffered lets Qt hand over its read chunk instead of
        // copying out of it and keeping the chunk for the life of the connection.
        m_events.onReceived(id, socket->read(socket->bytesAvailable()));
    }

    void endNow(ConnectionId id, const QString& failure) {
        close(id);
        m_events.onEnded(id, failure);
    }

    ConnectionEvents& m_events;
    const ConnectionLimits m_limits;
    DeferredEnds m_deferredEnds;
    // Parent of the sockets and receiver of their signals.
    QObject m_context;
    std::unordered_map<ConnectionId, QTcpSocket*> m_connections;
    ConnectionId m_nextId = 1;
};

}  // namespace

std::unique_ptr<ConnectionSet> makeQtConnectionSet(ConnectionEvents& events,
                                                   ConnectionLimits limits) {
    return std::make_unique<QtConnectionSet>(events, limits);
}

}  // namespace socket_io
