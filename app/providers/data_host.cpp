#include "app/providers/data_host.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <QLoggingCategory>
#include <QString>

#include "app/utils/peer_text_bounds.h"
#include "ordelle/logics/socket_manager.h"
#include "ordelle/models/data_message.h"
#include "ordelle/models/tally_protocol.h"
#include "ordelle/models/tally_protocol_manager.h"
#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/socket_io/close_descriptor.h"

namespace app {
namespace {

Q_LOGGING_CATEGORY(lcDataHost, "tally.dataHost")

// The fewest connections that may wait for their light to be recorded at once, and how many
// of them there may be for each light the server accepts.
constexpr std::size_t minUnrecordedConnections = 64;
constexpr std::int64_t unrecordedConnectionsPerLight = 2;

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
                   MaxConnectionSource maxConnection, const ConnectionSetFactory& makeConnectionSet)
    : m_events(events),
      m_timings(timings),
      m_requestedPort(port),
      m_maxConnection(std::move(maxConnection)),
      m_connectionSet(makeConnectionSet(*this)) {
    m_admission.setSingleShot(true);
    connect(&m_admission, &QTimer::timeout, this, timerSlot([this] { admitWaitingConnections(); }));
}

DataHost::~DataHost() {
    if (m_listener != nullptr) {
        disconnect(m_listener, nullptr, this, nullptr);
        sockets().stopSocket(m_listener);
    }
    closeWaitingConnections();
}

std::unique_ptr<socket_io::ConnectionSet> DataHost::platformConnectionSet(
    socket_io::ConnectionEvents& events) {
    return socket_io::makeConnectionSet(events);
}

QCoro::Task<void> DataHost::start() {
    if (m_listener != nullptr) {
        co_await stop();
    }
    m_listener = co_await sockets().startServerSocket(m_requestedPort);
    connect(m_listener, &socket_io::DescriptorListener::accepted, this,
            errors::guarded([this] { acceptPendingConnections(); }));
    // Another user of a shared listener may have left connections in it.
    acceptPendingConnections();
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
    // A connection that fails here (its peer gone, or not reading what it is sent) has its end
    // reported later, from the loop, where the end-of-connection handling lets the light go.
    if (const std::optional<QString> failure =
            m_connectionSet->send(record->second.socket, bytes)) {
        qCDebug(lcDataHost).noquote() << "socket send error : " + *failure;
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
    std::vector<ConnectionId> held;
    held.reserve(m_connections.size());
    for (const auto& entry : m_connections) {
        held.push_back(entry.first);
    }
    for (const ConnectionId connection : held) {
        releaseConnection(connection);
    }
    closeWaitingConnections();
    admitWaitingConnections();
    co_return;
}

void DataHost::onReceived(ConnectionId connection, QByteArrayView bytes) {
    const auto accepted = m_connections.find(connection);
    if (accepted == m_connections.end()) {
        return;
    }
    accepted->second.lastHeard = m_timings.clock->now();
    handleBlocks(connection, accepted->second.cutter.cut(bytes));
}

void DataHost::handleBlocks(ConnectionId connection, const QByteArrayList& blocks) {
    for (const QByteArray& block : blocks) {
        handleBlock(connection, block);
        // Handling a block can end the connection (a refused handshake); what followed it on
        // the connection is not wanted then.
        if (!m_connections.contains(connection)) {
            return;
        }
    }
    AcceptedConnection& accepted = m_connections.at(connection);
    if (const std::optional<std::chrono::milliseconds> left = accepted.cutter.timeLeft()) {
        accepted.unfinishedMessageTimer->start(*left);
    } else {
        accepted.unfinishedMessageTimer->stop();
    }
}

void DataHost::onEnded(ConnectionId connection, const QString& failure) {
    // The peer closing its end is how a connection normally ends; anything else is an error.
    if (!failure.isEmpty()) {
        qCDebug(lcDataHost).noquote() << "_dataHost onError(): " + failure;
    }
    onSocketErrorOrDone(connection);
}

void DataHost::acceptPendingConnections() {
    if (m_listener == nullptr) {
        return;
    }
    // Accepted connections belong to the host, not to the listener: they outlive a stop.
    while (const std::optional<qintptr> descriptor = m_listener->takeAccepted()) {
        m_waiting.push_back(*descriptor);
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
        const qintptr descriptor = m_waiting.front();
        m_waiting.pop_front();
        // What it sent while it waited is read as soon as the loop asks the set.
        watch(descriptor);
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
    for (const auto& [arrival, connection] : m_unrecorded) {
        if (now - m_connections.at(connection).lastHeard >= m_timings.unrecordedConnectionSilence) {
            releaseConnection(connection);
            return true;
        }
    }
    return false;
}

std::chrono::milliseconds DataHost::timeUntilNextSilence() const {
    using std::chrono::milliseconds;
    const Moment now = m_timings.clock->now();
    milliseconds shortest = m_timings.unrecordedConnectionSilence;
    for (const auto& [arrival, connection] : m_unrecorded) {
        const auto silentFor =
            std::chrono::duration_cast<milliseconds>(now - m_connections.at(connection).lastHeard);
        shortest = std::min(shortest, m_timings.unrecordedConnectionSilence - silentFor);
    }
    return std::max(shortest, milliseconds(1));
}

std::size_t DataHost::maxUnrecordedConnections() const {
    return static_cast<std::size_t>(std::max<std::int64_t>(
        minUnrecordedConnections, unrecordedConnectionsPerLight * m_maxConnection()));
}

void DataHost::closeWaitingConnections() {
    for (const qintptr descriptor : m_waiting) {
        qCDebug(lcDataHost).noquote() << "_dataHost onDone()";
        socket_io::closeDescriptor(descriptor);
    }
    m_waiting.clear();
}

void DataHost::watch(qintptr descriptor) {
    const ConnectionId connection = m_connectionSet->adopt(descriptor);
    TimerHandle graceTimer(new QTimer(this));
    graceTimer->setSingleShot(true);
    connect(graceTimer.get(), &QTimer::timeout, this,
            timerSlot([this, connection] { releaseConnection(connection); }));
    graceTimer->start(m_timings.unrecordedConnectionGrace);
    TimerHandle unfinishedMessageTimer(new QTimer(this));
    unfinishedMessageTimer->setSingleShot(true);
    connect(unfinishedMessageTimer.get(), &QTimer::timeout, this, timerSlot([this, connection] {
                handleBlocks(connection, m_connections.at(connection).cutter.expire());
            }));
    const Clock* clock = m_timings.clock;
    ordelle::JsonObjectCutter cutter(m_timings.unfinishedMessageWait,
                                     [clock] { return clock->now(); });
    const std::uint64_t arrival = ++m_arrivals;
    m_connections.emplace(
        connection, AcceptedConnection{std::move(cutter), arrival, clock->now(),
                                       std::move(graceTimer), std::move(unfinishedMessageTimer)});
    m_unrecorded.emplace(arrival, connection);
}

void DataHost::handleBlock(ConnectionId connection, const QByteArray& bytes) {
    // The system's fixed progress line for a received block, kept word for word
    // although it names the listener: it is written once per block, not once
    // per listen().
    qCDebug(lcDataHost).noquote() << "_dataHost listen()";
    ordelle::DataMessage message =
        ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client, bytes);
    if (message.id().empty()) {
        return;
    }
    if (const std::optional<std::string> refusal = peerTextRefusal(message)) {
        qCDebug(lcDataHost).noquote() << QString::fromStdString("message refused: " + *refusal);
        return;
    }
    const bool handshake = ordelle::getByType(message.type()) == ordelle::TallyProtocols::handshake;
    const auto record = m_tallySockets.find(message.id());
    if (handshake && record != m_tallySockets.end() && record->second.socket != connection) {
        // The light came back on a new connection while its old one still looks alive (it lost
        // power and sent no end): everything for it must go to the new one from now on. The
        // number of connected lights does not change, so the limit does not apply.
        moveRecord(message.id(), connection);
    } else if (handshake && refuseAtConnectionLimit(connection)) {
        return;
    } else if (record == m_tallySockets.end()) {
        recordConnection(message.id(), connection);
    }
    // Other messages under an id recorded on another connection are passed on, but do not
    // record this one: it stays in its grace time.
    m_events.onMessageReceived(std::move(message));
}

bool DataHost::refuseAtConnectionLimit(ConnectionId connection) {
    const std::int64_t limit = m_maxConnection();
    if (m_events.connectedLightCount() < limit) {
        return false;
    }
    m_events.onConnectionRefused(limit);
    // Also when the light is one of those counted: it loses its own connection, and its record
    // goes with it.
    onSocketErrorOrDone(connection);
    return true;
}

void DataHost::endGraceTime(ConnectionId connection) {
    AcceptedConnection& accepted = m_connections.at(connection);
    if (accepted.graceTimer == nullptr) {
        return;
    }
    accepted.graceTimer.reset();
    m_unrecorded.erase(accepted.arrival);
    // A place became free; the waiting connections are let in once this block is handled.
    if (!m_waiting.empty()) {
        m_admission.start(0);
    }
}

void DataHost::recordConnection(const std::string& lightId, ConnectionId connection) {
    TallySocketInfo& record = m_tallySockets[lightId];
    record.socket = connection;
    record.pingTimer.reset(new QTimer(this));
    // A coarse timer of whole seconds is moved onto a whole second, so every light that connected
    // within that second would be pinged at one instant, and a light's request that falls into
    // that round waits for all of it. Precise timers keep each light's ping where its connection
    // put it.
    record.pingTimer->setTimerType(Qt::PreciseTimer);
    connect(record.pingTimer.get(), &QTimer::timeout, this,
            timerSlot([this, lightId] { checkPing(lightId); }));
    startPinging(record);
    endGraceTime(connection);
}

// The old connection goes quietly: the light is not disconnected, it only changed connections.
// Other lights recorded on that connection lose it, as at any end of a connection.
void DataHost::moveRecord(const std::string& lightId, ConnectionId connection) {
    TallySocketInfo& record = m_tallySockets.at(lightId);
    const ConnectionId old = std::exchange(record.socket, connection);
    startPinging(record);
    endGraceTime(connection);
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

void DataHost::onSocketErrorOrDone(ConnectionId connection) {
    // Only the records that hold this very connection go: a record that a newer connection made
    // for the same light stays, and so does its light.
    std::vector<std::string> endedLights;
    for (auto record = m_tallySockets.begin(); record != m_tallySockets.end();) {
        if (record->second.socket == connection) {
            endedLights.push_back(record->first);
            record = m_tallySockets.erase(record);
        } else {
            ++record;
        }
    }
    releaseConnection(connection);
    for (const std::string& lightId : endedLights) {
        m_events.onLightDisconnected(lightId);
    }
}

// Every connection's end is written once, whether the peer ended it or the host did (a refused
// handshake, a ping left unanswered, a grace time run out, a reboot).
void DataHost::releaseConnection(ConnectionId connection) {
    if (!m_connections.contains(connection)) {
        return;
    }
    endGraceTime(connection);
    m_connections.erase(connection);
    qCDebug(lcDataHost).noquote() << "_dataHost onDone()";
    // Closing a connection whose end the set has reported already does nothing more.
    sockets().stopSocket(socket_io::HeldConnection{m_connectionSet.get(), connection});
}

// Steady, so that a change of the wall clock cannot make a light look silent.
std::int64_t DataHost::nowMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(m_timings.clock->now().time_since_epoch()).count();
}

}  // namespace app
