#include "app/providers/data_host.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <QAbstractSocket>
#include <QLoggingCategory>
#include <QString>

#include "ordelle/logics/socket_manager.h"
#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_protocol.h"
#include "ordelle/models/tally_protocol_manager.h"
#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/socket_io/direct_send.h"

namespace app {
namespace {

Q_LOGGING_CATEGORY(lcDataHost, "tally.dataHost")

// Connections that have not delivered a valid message yet and may be open at once; further ones
// are closed as soon as they are accepted.
constexpr int maxUnrecordedConnections = 64;

// Steady, so that a change of the wall clock cannot make a light look silent.
std::int64_t nowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// A guarded slot for a timer. The timeout signal carries a private tag, which Qt offers to a slot
// that takes any arguments; this one ignores it.
template <class Callable>
auto timerSlot(Callable callable) {
    return errors::guarded([callable = std::move(callable)](auto&&...) mutable { callable(); });
}

ordelle::SocketManager& sockets() {
    return ordelle::SocketManager::instance();
}

}  // namespace

DataHost::DataHost(DataHostEvents& events, Timings timings, quint16 port,
                   MaxConnectionSource maxConnection)
    : m_events(events),
      m_timings(timings),
      m_requestedPort(port),
      m_maxConnection(std::move(maxConnection)) {}

DataHost::~DataHost() {
    if (m_listener != nullptr) {
        disconnect(m_listener, nullptr, this, nullptr);
        sockets().stopSocket(m_listener);
    }
    // The connections are children of the host and are deleted after its members are gone;
    // their last signals must not reach it then.
    for (const auto& entry : m_connections) {
        disconnect(entry.first, nullptr, this, nullptr);
    }
}

QCoro::Task<void> DataHost::start() {
    if (m_listener != nullptr) {
        co_await stop();
    }
    m_listener = co_await sockets().startServerSocket(m_requestedPort);
    connect(m_listener, &QTcpServer::newConnection, this,
            errors::guarded([this] { acceptPendingConnections(); }));
}

QCoro::Task<void> DataHost::stop() {
    if (m_listener != nullptr) {
        disconnect(m_listener, nullptr, this, nullptr);
    }
    sockets().stopSocket(std::exchange(m_listener, nullptr));
    co_return;
}

quint16 DataHost::port() const noexcept {
    return m_listener != nullptr ? m_listener->serverPort() : 0;
}

void DataHost::sendMessageToClient(const std::string& lightId, const QByteArray& bytes) {
    const auto record = m_tallySockets.find(lightId);
    if (record == m_tallySockets.end()) {
        return;
    }
    QTcpSocket* const socket = record->second.socket;
    // Straight to the system while nothing waits in Qt's buffer, so that the
    // order of the bytes is kept; whatever the system does not take at once
    // (or all of it, on a failure) goes through Qt, which writes it when it
    // can and reports the failure.
    qint64 sent = 0;
    if (socket->bytesToWrite() == 0) {
        sent = std::max<qint64>(
            0, socket_io::sendDirect(socket->socketDescriptor(), bytes.constData(), bytes.size()));
    }
    if (sent < bytes.size() && socket->write(bytes.constData() + sent, bytes.size() - sent) < 0) {
        qCDebug(lcDataHost).noquote() << "socket send error : " + socket->errorString();
    }
}

void DataHost::updatePongTime(const std::string& lightId) {
    const auto record = m_tallySockets.find(lightId);
    if (record != m_tallySockets.end()) {
        record->second.lastPongTime = nowMicroseconds();
    }
}

QCoro::Task<void> DataHost::stopAllSockets() {
    // Several ids can share a connection; each connection is destroyed once.
    auto records = std::exchange(m_tallySockets, {});
    for (const auto& entry : records) {
        releaseConnection(entry.second.socket);
    }
    co_return;
}

void DataHost::acceptPendingConnections() {
    while (QTcpSocket* const socket = m_listener->nextPendingConnection()) {
        // Accepted connections belong to the host, not to the listener: they outlive a stop.
        socket->setParent(this);
        if (m_unrecordedCount >= maxUnrecordedConnections) {
            sockets().stopSocket(socket);
            continue;
        }
        watch(socket);
    }
}

void DataHost::watch(QTcpSocket* socket) {
    // Small messages that wait for an answer: send them at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this,
            errors::guarded([this, socket] { readConnection(socket); }));
    connect(socket, &QAbstractSocket::errorOccurred, this,
            errors::guarded([this, socket](QAbstractSocket::SocketError error) {
                // The peer closing its end is how a connection normally ends.
                if (error == QAbstractSocket::RemoteHostClosedError) {
                    onSocketDone(socket);
                } else {
                    onSocketError(socket);
                }
            }));
    connect(socket, &QAbstractSocket::disconnected, this,
            errors::guarded([this, socket] { onSocketDone(socket); }));

    TimerHandle graceTimer(new QTimer(this));
    graceTimer->setSingleShot(true);
    connect(graceTimer.get(), &QTimer::timeout, this,
            timerSlot([this, socket] { releaseConnection(socket); }));
    graceTimer->start(m_timings.unrecordedConnectionGrace);
    m_connections.emplace(socket, AcceptedConnection{{}, std::move(graceTimer)});
    ++m_unrecordedCount;
}

void DataHost::readConnection(QTcpSocket* socket) {
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end()) {
        return;
    }
    // Asking for exactly what is buffered lets Qt hand over its read chunk
    // instead of copying out of it and keeping the 16 KiB chunk for the life
    // of the connection.
    const QByteArrayList blocks =
        connection->second.cutter.cut(socket->read(socket->bytesAvailable()));
    for (const QByteArray& block : blocks) {
        handleBlock(socket, block);
        // Handling a block can end the connection (a refused handshake); what followed it on
        // the connection is not wanted then.
        if (!m_connections.contains(socket)) {
            return;
        }
    }
}

void DataHost::handleBlock(QTcpSocket* socket, const QByteArray& bytes) {
    qCDebug(lcDataHost).noquote() << "_dataHost listen()";
    ordelle::DataMessage message =
        ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client, bytes);
    if (message.id().empty()) {
        return;
    }
    if (ordelle::getByType(message.type()) == ordelle::TallyProtocols::handshake &&
        refuseAtConnectionLimit(socket)) {
        return;
    }
    endGraceTime(m_connections.at(socket));
    // A light that talks on a second connection while its first one is recorded stays on the
    // first one until that one ends.
    if (!m_tallySockets.contains(message.id())) {
        recordConnection(message.id(), socket);
    }
    m_events.onMessageReceived(std::move(message));
}

bool DataHost::refuseAtConnectionLimit(QTcpSocket* socket) {
    const std::int64_t limit = m_maxConnection();
    if (m_events.connectedLightCount() < limit) {
        return false;
    }
    m_events.onConnectionRefused(limit);
    // Also when the light is one of those counted: it loses its own connection, and its record
    // goes with it.
    onSocketErrorOrDone(socket);
    return true;
}

void DataHost::endGraceTime(AcceptedConnection& connection) {
    if (connection.graceTimer != nullptr) {
        connection.graceTimer.reset();
        --m_unrecordedCount;
    }
}

void DataHost::recordConnection(const std::string& lightId, QTcpSocket* socket) {
    TimerHandle pingTimer(new QTimer(this));
    connect(pingTimer.get(), &QTimer::timeout, this,
            timerSlot([this, lightId] { checkPing(lightId); }));
    pingTimer->start(m_timings.pingInterval);
    m_tallySockets.emplace(lightId, TallySocketInfo{socket, std::move(pingTimer), 0, 0});
}

void DataHost::checkPing(const std::string& lightId) {
    const auto record = m_tallySockets.find(lightId);
    if (record == m_tallySockets.end()) {
        return;
    }
    // The ping of the previous check is still unanswered.
    if (record->second.lastPongTime < record->second.lastPingTime) {
        onSocketErrorOrDone(record->second.socket);
        return;
    }
    record->second.lastPingTime = nowMicroseconds();
    sendMessageToClient(lightId, ordelle::TallyProtocolManager::instance()
                                     .makeProtocolData(lightId, ordelle::TallyProtocols::ping)
                                     .toJsonBytes());
}

void DataHost::onSocketError(QTcpSocket* socket) {
    qCDebug(lcDataHost).noquote() << "_dataHost onError(): " + socket->errorString();
    onSocketErrorOrDone(socket);
}

void DataHost::onSocketDone(QTcpSocket* socket) {
    qCDebug(lcDataHost).noquote() << "_dataHost onDone()";
    onSocketErrorOrDone(socket);
}

void DataHost::onSocketErrorOrDone(QTcpSocket* socket) {
    // Only the records that hold this very connection go: a record that a newer connection made
    // for the same light stays, and so does its light.
    std::vector<std::string> endedLights;
    for (auto record = m_tallySockets.begin(); record != m_tallySockets.end();) {
        if (record->second.socket == socket) {
            endedLights.push_back(record->first);
            record = m_tallySockets.erase(record);
        } else {
            ++record;
        }
    }
    releaseConnection(socket);
    for (const std::string& lightId : endedLights) {
        m_events.onLightDisconnected(lightId);
    }
}

void DataHost::releaseConnection(QTcpSocket* socket) {
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end()) {
        return;
    }
    endGraceTime(connection->second);
    m_connections.erase(connection);
    // Destroying the connection reports its end at once; the host has handled that already.
    disconnect(socket, nullptr, this, nullptr);
    sockets().stopSocket(socket);
}

}  // namespace app
