#include "app/providers/data_host.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <QAbstractSocket>
#include <QLoggingCategory>
#include <QString>

#include "app/utils/peer_text_bounds.h"
#include "ordelle/logics/socket_manager.h"
#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_protocol.h"
#include "ordelle/models/tally_protocol_manager.h"
#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/socket_io/direct_send.h"

namespace app {
namespace {

Q_LOGGING_CATEGORY(lcDataHost, "tally.dataHost")

// The fewest connections that may wait for their light to be recorded at once, and how many
// of them there may be for each light the server accepts.
constexpr std::size_t minUnrecordedConnections = 64;
constexpr std::int64_t unrecordedConnectionsPerLight = 2;

// What a connection taken from the listener may hold before it is let in and read: a
// handshake fits many times over, and a peer that sends more only fills its own buffer.
constexpr qint64 waitingReadBuffer = 64 * 1024;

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
      m_maxConnection(std::move(maxConnection)) {
    m_admission.setSingleShot(true);
    connect(&m_admission, &QTimer::timeout, this, timerSlot([this] { admitWaitingConnections(); }));
}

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
    for (QTcpSocket* socket : m_waiting) {
        disconnect(socket, nullptr, this, nullptr);
    }
}

QCoro::Task<void> DataHost::start() {
    if (m_listener != nullptr) {
        co_await stop();
    }
    m_listener = co_await sockets().startServerSocket(m_requestedPort);
    connect(m_listener, &QTcpServer::newConnection, this,
            errors::guarded([this] { acceptPendingConnections(); }));
    admitWaitingConnections();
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
    // Connections in their grace time go too: a light that finished its handshake on one after
    // the reboot began would count as connected while the registry says it is not.
    m_tallySockets.clear();
    std::vector<QTcpSocket*> held;
    held.reserve(m_connections.size());
    for (const auto& entry : m_connections) {
        held.push_back(entry.first);
    }
    for (QTcpSocket* socket : held) {
        releaseConnection(socket);
    }
    while (!m_waiting.empty()) {
        dropWaitingConnection(m_waiting.front());
    }
    admitWaitingConnections();
    co_return;
}

void DataHost::acceptPendingConnections() {
    while (QTcpSocket* const socket = m_listener->nextPendingConnection()) {
        // Accepted connections belong to the host, not to the listener: they outlive a stop.
        socket->setParent(this);
        socket->setReadBufferSize(waitingReadBuffer);
        connect(socket, &QAbstractSocket::disconnected, this,
                errors::guarded([this, socket] { dropWaitingConnection(socket); }));
        m_waiting.push_back(socket);
    }
    admitWaitingConnections();
}

// A light sends its handshake as soon as it is connected, and is recorded by it; a peer that
// keeps its place without a word is the one to go. Connections let in together are therefore
// read before any of them counts as silent, and new ones wait (the system keeps the rest of a
// burst in its backlog) rather than being turned away for want of a place.
void DataHost::admitWaitingConnections() {
    while (!m_waiting.empty() &&
           (m_unrecorded.size() < maxUnrecordedConnections() || evictOldestSilentConnection())) {
        QTcpSocket* const socket = m_waiting.front();
        m_waiting.pop_front();
        disconnect(socket, nullptr, this, nullptr);
        socket->setReadBufferSize(0);
        watch(socket);
        // What it sent while it waited is read now: no new signal announces it.
        readConnection(socket);
    }
    if (m_listener != nullptr) {
        if (m_waiting.empty()) {
            m_listener->resumeAccepting();
        } else {
            m_listener->pauseAccepting();
        }
    }
    if (m_waiting.empty()) {
        m_admission.stop();
    } else {
        m_admission.start(timeUntilNextSilence());
    }
}

bool DataHost::evictOldestSilentConnection() {
    const Moment now = m_timings.clock->now();
    for (const auto& [arrival, socket] : m_unrecorded) {
        if (now - m_connections.at(socket).lastHeard >= m_timings.unrecordedConnectionSilence) {
            releaseConnection(socket);
            return true;
        }
    }
    return false;
}

std::chrono::milliseconds DataHost::timeUntilNextSilence() const {
    using std::chrono::milliseconds;
    const Moment now = m_timings.clock->now();
    milliseconds shortest = m_timings.unrecordedConnectionSilence;
    for (const auto& [arrival, socket] : m_unrecorded) {
        const auto silentFor =
            std::chrono::duration_cast<milliseconds>(now - m_connections.at(socket).lastHeard);
        shortest = std::min(shortest, m_timings.unrecordedConnectionSilence - silentFor);
    }
    return std::max(shortest, milliseconds(1));
}

std::size_t DataHost::maxUnrecordedConnections() const {
    return static_cast<std::size_t>(std::max<std::int64_t>(
        minUnrecordedConnections, unrecordedConnectionsPerLight * m_maxConnection()));
}

void DataHost::dropWaitingConnection(QTcpSocket* socket) {
    const auto waiting = std::ranges::find(m_waiting, socket);
    if (waiting == m_waiting.end()) {
        return;
    }
    m_waiting.erase(waiting);
    disconnect(socket, nullptr, this, nullptr);
    destroyConnection(socket);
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
                    onSocketErrorOrDone(socket);
                } else {
                    onSocketError(socket);
                }
            }));
    connect(socket, &QAbstractSocket::disconnected, this,
            errors::guarded([this, socket] { onSocketErrorOrDone(socket); }));

    TimerHandle graceTimer(new QTimer(this));
    graceTimer->setSingleShot(true);
    connect(graceTimer.get(), &QTimer::timeout, this,
            timerSlot([this, socket] { releaseConnection(socket); }));
    graceTimer->start(m_timings.unrecordedConnectionGrace);
    const std::uint64_t arrival = ++m_arrivals;
    m_connections.emplace(
        socket, AcceptedConnection{{}, arrival, m_timings.clock->now(), std::move(graceTimer)});
    m_unrecorded.emplace(arrival, socket);
}

void DataHost::readConnection(QTcpSocket* socket) {
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end()) {
        return;
    }
    if (socket->bytesAvailable() == 0) {
        return;
    }
    connection->second.lastHeard = m_timings.clock->now();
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
    // The system's fixed progress line for a received block, kept word for word
    // although it names the listener: it is written once per block, not once
    // per listen().
    qCDebug(lcDataHost).noquote() << "_dataHost listen()";
    ordelle::DataMessage message =
        ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client, bytes);
    if (message.id().empty()) {
        return;
    }
    if (exceedsPeerTextBounds(message)) {
        qCDebug(lcDataHost).noquote() << "message refused: an id or a nickname longer than " +
                                             QString::number(maxPeerTextBytes) + " bytes";
        return;
    }
    const bool handshake = ordelle::getByType(message.type()) == ordelle::TallyProtocols::handshake;
    const auto record = m_tallySockets.find(message.id());
    if (handshake && record != m_tallySockets.end() && record->second.socket != socket) {
        // The light came back on a new connection while its old one still looks alive (it lost
        // power and sent no end): everything for it must go to the new one from now on. The
        // number of connected lights does not change, so the limit does not apply.
        moveRecord(message.id(), socket);
    } else if (handshake && refuseAtConnectionLimit(socket)) {
        return;
    } else if (record == m_tallySockets.end()) {
        recordConnection(message.id(), socket);
    }
    // Other messages under an id recorded on another connection are passed on, but do not
    // record this one: it stays in its grace time.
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

void DataHost::endGraceTime(QTcpSocket* socket) {
    AcceptedConnection& connection = m_connections.at(socket);
    if (connection.graceTimer == nullptr) {
        return;
    }
    connection.graceTimer.reset();
    m_unrecorded.erase(connection.arrival);
    // A place became free; the waiting connections are let in once this block is handled.
    if (!m_waiting.empty()) {
        m_admission.start(0);
    }
}

void DataHost::recordConnection(const std::string& lightId, QTcpSocket* socket) {
    TallySocketInfo& record = m_tallySockets[lightId];
    record.socket = socket;
    record.pingTimer.reset(new QTimer(this));
    connect(record.pingTimer.get(), &QTimer::timeout, this,
            timerSlot([this, lightId] { checkPing(lightId); }));
    startPinging(record);
    endGraceTime(socket);
}

// The old connection goes quietly: the light is not disconnected, it only changed connections.
// Other lights recorded on that connection lose it, as at any end of a connection.
void DataHost::moveRecord(const std::string& lightId, QTcpSocket* socket) {
    TallySocketInfo& record = m_tallySockets.at(lightId);
    QTcpSocket* const old = std::exchange(record.socket, socket);
    startPinging(record);
    endGraceTime(socket);
    onSocketErrorOrDone(old);
}

void DataHost::startPinging(TallySocketInfo& record) {
    record.lastPingTime = 0;
    record.lastPongTime = 0;
    record.pingTimer->start(m_timings.pingInterval);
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
    sendMessageToClient(
        lightId, ordelle::makeProtocolData(lightId, ordelle::TallyProtocols::ping).toJsonBytes());
}

void DataHost::onSocketError(QTcpSocket* socket) {
    qCDebug(lcDataHost).noquote() << "_dataHost onError(): " + socket->errorString();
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
    endGraceTime(socket);
    m_connections.erase(socket);
    // Destroying the connection reports its end at once; the host has handled that already.
    disconnect(socket, nullptr, this, nullptr);
    destroyConnection(socket);
}

// Every connection's end is written once, whether the peer ended it or the host did (a refused
// handshake, a ping left unanswered, a grace time run out, a reboot).
void DataHost::destroyConnection(QTcpSocket* socket) {
    qCDebug(lcDataHost).noquote() << "_dataHost onDone()";
    sockets().stopSocket(socket);
}

// Steady, so that a change of the wall clock cannot make a light look silent.
std::int64_t DataHost::nowMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(m_timings.clock->now().time_since_epoch()).count();
}

}  // namespace app
