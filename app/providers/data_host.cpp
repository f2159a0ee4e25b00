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
#include "platform/socket_io/open_file_limit.h"

namespace app {
namespace {

Q_LOGGING_CATEGORY(lcDataHost, "tally.dataHost")

// The fewest connections that may wait for their light to confirm at once, and how many of them
// there may be for each light the server accepts.
constexpr std::size_t minUnconfirmedConnections = 64;
constexpr std::int64_t unconfirmedConnectionsPerLight = 2;
// Descriptors kept for the rest of the process (its files, the display, mDNS) when the places for
// unconfirmed connections are measured against the limit of descriptors.
constexpr std::size_t reservedDescriptors = 64;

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
    m_listener->setRest(m_timings.acceptRest);
    connect(m_listener, &socket_io::DescriptorListener::accepted, this,
            errors::guarded([this] { acceptPendingConnections(); }));
    // The connection that has had its time to confirm goes, so that the next accept finds a
    // descriptor once the listener has rested.
    connect(m_listener, &socket_io::DescriptorListener::outOfDescriptors, this,
            errors::guarded([this] { evictOldestAgedConnection(); }));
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
    if (record == m_tallySockets.end()) {
        return;
    }
    record->second.lastPongTime = nowMicroseconds();
    if (record->second.claim) {
        refuseClaim(record->second);
    }
}

void DataHost::confirmLight(const std::string& lightId) {
    const auto record = m_tallySockets.find(lightId);
    if (record != m_tallySockets.end()) {
        endGraceTime(record->second.socket);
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
    handleBlocks(connection, accepted->second.cutter.cut(bytes));
}

void DataHost::handleBlocks(ConnectionId connection, const QByteArrayList& blocks) {
    auto accepted = m_connections.find(connection);
    if (accepted == m_connections.end()) {
        return;
    }
    for (const QByteArray& block : blocks) {
        handleBlock(connection, accepted->second, block);
        // Handling a block can end the connection (a refused handshake) or let others in; what
        // followed it on an ended connection is not wanted.
        accepted = m_connections.find(connection);
        if (accepted == m_connections.end()) {
            return;
        }
    }
    AcceptedConnection& still = accepted->second;
    if (const std::optional<std::chrono::milliseconds> left = still.cutter.timeLeft()) {
        still.unfinishedMessageTimer->start(*left);
    } else {
        still.unfinishedMessageTimer->stop();
    }
}

void DataHost::onEnded(ConnectionId connection, const QString& failure) {
    // The peer closing its end is how a connection normally ends; anything else is an error.
    if (!failure.isEmpty()) {
        qCDebug(lcDataHost).noquote() << "connection failed: " + failure;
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

// A light sends its handshake as soon as it is connected and confirms within a round trip; a
// peer that holds its place without confirming is the one to go. Connections let in together are
// therefore read before any of them has had its time, and new ones wait (the system keeps the
// rest of a burst in its backlog) rather than being turned away for want of a place.
void DataHost::admitWaitingConnections() {
    while (!m_waiting.empty() &&
           (m_unconfirmed.size() < maxUnconfirmedConnections() || evictOldestAgedConnection())) {
        const qintptr descriptor = m_waiting.front();
        m_waiting.pop_front();
        // What it sent while it waited is read as soon as the loop asks the set.
        watch(descriptor);
    }
    if (m_listener != nullptr) {
        m_listener->holdAccepting(!m_waiting.empty());
    }
    if (m_waiting.empty()) {
        m_admission.stop();
    } else {
        m_admission.start(timeUntilNextAged());
    }
}

// Talking does not keep a place: a light confirms within a round trip, and a peer that has not
// by the time it is the oldest is not one.
bool DataHost::evictOldestAgedConnection() {
    if (m_unconfirmed.empty()) {
        return false;
    }
    const ConnectionId oldest = m_unconfirmed.begin()->second;
    if (m_timings.clock->now() - m_connections.at(oldest).admitted <
        m_timings.unconfirmedConnectionAge) {
        return false;
    }
    onSocketErrorOrDone(oldest);
    return true;
}

std::chrono::milliseconds DataHost::timeUntilNextAged() const {
    using std::chrono::milliseconds;
    milliseconds wait = m_timings.unconfirmedConnectionAge;
    if (!m_unconfirmed.empty()) {
        const auto heldFor = std::chrono::duration_cast<milliseconds>(
            m_timings.clock->now() - m_connections.at(m_unconfirmed.begin()->second).admitted);
        wait -= heldFor;
    }
    return std::max(wait, milliseconds(1));
}

// Twice the lights the server accepts, and never so many that they with the confirmed ones would
// use up the descriptors the process may open.
std::size_t DataHost::maxUnconfirmedConnections() const {
    const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(
        minUnconfirmedConnections, unconfirmedConnectionsPerLight * m_maxConnection()));
    const std::optional<std::size_t> limit = socket_io::openFileLimit();
    if (!limit) {
        return wanted;
    }
    const std::size_t held = reservedDescriptors + m_connections.size() - m_unconfirmed.size();
    return std::min(wanted, *limit > held ? *limit - held : std::size_t{1});
}

void DataHost::closeWaitingConnections() {
    for (const qintptr descriptor : m_waiting) {
        qCDebug(lcDataHost).noquote() << "connection ended";
        socket_io::closeDescriptor(descriptor);
    }
    m_waiting.clear();
}

void DataHost::watch(qintptr descriptor) {
    const ConnectionId connection = m_connectionSet->adopt(descriptor);
    TimerHandle graceTimer(new QTimer(this));
    graceTimer->setSingleShot(true);
    connect(graceTimer.get(), &QTimer::timeout, this,
            timerSlot([this, connection] { onSocketErrorOrDone(connection); }));
    graceTimer->start(m_timings.unconfirmedConnectionGrace);
    TimerHandle unfinishedMessageTimer(new QTimer(this));
    unfinishedMessageTimer->setSingleShot(true);
    connect(unfinishedMessageTimer.get(), &QTimer::timeout, this, timerSlot([this, connection] {
                handleBlocks(connection, m_connections.at(connection).cutter.expire());
            }));
    const Clock* clock = m_timings.clock;
    const std::uint64_t arrival = ++m_arrivals;
    m_connections.emplace(
        connection,
        AcceptedConnection{.cutter = ordelle::JsonObjectCutter(m_timings.unfinishedMessageWait,
                                                               [clock] { return clock->now(); }),
                           .arrival = arrival,
                           .admitted = clock->now(),
                           .graceTimer = std::move(graceTimer),
                           .unfinishedMessageTimer = std::move(unfinishedMessageTimer),
                           .lightId = {},
                           .reportedForeignId = false});
    m_unconfirmed.emplace(arrival, connection);
}

void DataHost::handleBlock(ConnectionId connection, AcceptedConnection& accepted,
                           const QByteArray& bytes) {
    // Once per block, valid or not: the diagnostics show the traffic before any check.
    qCDebug(lcDataHost).noquote() << "block received";
    ordelle::DataMessage message =
        ordelle::DataMessage::fromBytes(ordelle::DataOrigin::client, bytes);
    if (message.id().empty()) {
        return;
    }
    if (const std::optional<std::string> refusal = peerTextRefusal(message)) {
        qCDebug(lcDataHost).noquote() << QString::fromStdString("message refused: " + *refusal);
        return;
    }
    const bool handshake = message.protocol() == ordelle::TallyProtocols::handshake;
    const auto record = m_tallySockets.find(message.id());
    if (record != m_tallySockets.end() && record->second.socket == connection) {
        if (handshake && refuseAtConnectionLimit(connection, message.id())) {
            return;
        }
    } else if (!handshake || !accepted.lightId.empty()) {
        // Under an id that hand-shook elsewhere, or on no connection at all, or a second id on
        // one connection: whoever sends it does not speak for that light.
        dropForeignMessage(accepted);
        return;
    } else if (record != m_tallySockets.end()) {
        claimId(record->second, connection, accepted, std::move(message));
        return;
    } else if (refuseAtConnectionLimit(connection, message.id())) {
        return;
    } else {
        accepted.lightId = message.id();
        recordConnection(message.id(), connection);
    }
    m_events.onMessageReceived(std::move(message));
}

// Once per connection, so that a peer that keeps at it does not flood the diagnostics.
void DataHost::dropForeignMessage(AcceptedConnection& accepted) {
    if (!std::exchange(accepted.reportedForeignId, true)) {
        qCDebug(lcDataHost).noquote()
            << "message dropped: its id did not hand-shake on this connection";
    }
}

bool DataHost::refuseAtConnectionLimit(ConnectionId connection, const std::string& lightId) {
    const std::int64_t limit = m_maxConnection();
    if (m_events.connectedLightCount() < limit) {
        return false;
    }
    m_events.onConnectionRefused(lightId, limit);
    // Also when the light is one of those counted: it loses its own connection, and its record
    // goes with it.
    onSocketErrorOrDone(connection);
    return true;
}

void DataHost::endGraceTime(ConnectionId connection) {
    const auto accepted = m_connections.find(connection);
    if (accepted == m_connections.end() || accepted->second.graceTimer == nullptr) {
        return;
    }
    accepted->second.graceTimer.reset();
    m_unconfirmed.erase(accepted->second.arrival);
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
}

// The light's own connection is asked at once whether it is still there; meanwhile the claimant's
// handshake is held and it gets no answer. A light that lost its power does not answer, and is
// answered on its new connection once the quick ping has gone unanswered; a light that shares
// its id with one that answers is closed.
void DataHost::claimId(TallySocketInfo& record, ConnectionId connection,
                       AcceptedConnection& claimant, ordelle::DataMessage handshake) {
    const std::string lightId = handshake.id();
    claimant.lightId = lightId;
    if (record.claim) {
        qCDebug(lcDataHost).noquote()
            << "handshake refused: another connection claims its id already";
        releaseConnection(connection);
        return;
    }
    TimerHandle quickPing(new QTimer(this));
    quickPing->setSingleShot(true);
    connect(quickPing.get(), &QTimer::timeout, this, timerSlot([this, lightId] {
                const auto claimed = m_tallySockets.find(lightId);
                if (claimed != m_tallySockets.end() && claimed->second.claim) {
                    grantClaim(lightId);
                }
            }));
    quickPing->start(m_timings.quickPingTimeout);
    record.claim = HandshakeClaim{connection, std::move(handshake), std::move(quickPing)};
    sendMessageToClient(
        lightId, ordelle::makeProtocolData(lightId, ordelle::TallyProtocols::ping).toJsonBytes());
}

void DataHost::refuseClaim(TallySocketInfo& record) {
    const ConnectionId claimant = record.claim->connection;
    record.claim.reset();
    qCDebug(lcDataHost).noquote()
        << "handshake refused: the light with its id answers on its own connection";
    releaseConnection(claimant);
}

// The old connection goes quietly: the light is not disconnected, it only changed connections.
// The number of connected lights does not change either, so the limit does not apply.
void DataHost::grantClaim(const std::string& lightId) {
    TallySocketInfo& record = m_tallySockets.at(lightId);
    HandshakeClaim claim = std::move(*record.claim);
    record.claim.reset();
    const ConnectionId old = std::exchange(record.socket, claim.connection);
    startPinging(record);
    releaseConnection(old);
    m_events.onMessageReceived(std::move(claim.handshake));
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
    const auto accepted = m_connections.find(connection);
    if (accepted == m_connections.end()) {
        return;
    }
    const std::string lightId = accepted->second.lightId;
    const auto record = lightId.empty() ? m_tallySockets.end() : m_tallySockets.find(lightId);
    if (record == m_tallySockets.end()) {
        releaseConnection(connection);
    } else if (record->second.socket != connection) {
        // A claimant gone before it was answered: the light keeps its connection.
        if (record->second.claim && record->second.claim->connection == connection) {
            record->second.claim.reset();
        }
        releaseConnection(connection);
    } else if (record->second.claim) {
        // The light's old connection ended while its new one waited: the new one takes over now.
        grantClaim(lightId);
    } else {
        m_tallySockets.erase(record);
        releaseConnection(connection);
        m_events.onLightDisconnected(lightId);
    }
}

// Every connection's end is written once, whether the peer ended it or the host did (a refused
// handshake, a ping left unanswered, a grace time run out, a place given up, a reboot).
void DataHost::releaseConnection(ConnectionId connection) {
    if (!m_connections.contains(connection)) {
        return;
    }
    endGraceTime(connection);
    m_connections.erase(connection);
    qCDebug(lcDataHost).noquote() << "connection ended";
    // Closing a connection whose end the set has reported already does nothing more.
    sockets().stopSocket(socket_io::HeldConnection{m_connectionSet.get(), connection});
}

// Steady, so that a change of the wall clock cannot make a light look silent.
std::int64_t DataHost::nowMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(m_timings.clock->now().time_since_epoch()).count();
}

}  // namespace app
