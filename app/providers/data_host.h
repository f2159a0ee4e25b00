#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include "app/models/timings.h"
#include "app/providers/data_host_events.h"
#include "app/providers/light_connections.h"
#include "app/providers/tally_socket_info.h"
#include "ordelle/utils/json_object_cutter.h"
#include "platform/socket_io/connection_set.h"
#include "platform/socket_io/descriptor_listener.h"

namespace app {

// The TCP server that the tally lights connect to (shown to the operator as the "Data Broker").
//
// It cuts what each connection sends into messages, hands every valid one to the rest of the
// server, records for each light id the connection that hand-shook under it, pings every recorded
// light and lets a light go when it stops answering or its connection ends.
//
// An id belongs to the connection it hand-shook on, and a connection holds at most one id: what
// another connection sends under that id is dropped, so that no peer can speak for a light. A
// handshake under an id whose connection is still open is held while that connection is pinged:
// a light that lost its power and came back is answered on its new connection as soon as the old
// one has failed the quick ping (at once when the old one has ended), and a second light with the
// same id is closed while the first one answers.
//
// Connections whose light has not confirmed its handshake yet hold a place among a bounded
// number, for a bounded time from when they were let in, whatever they send: when all places are
// taken, the oldest one that has had its time to confirm makes room, and a new connection waits
// until there is room, so that peers that are not lights can neither use up the server's sockets
// nor keep a light out. The places stay below the process's limit of descriptors, and when
// accepting fails for want of descriptors anyway, the listener rests a moment while the oldest
// such connection goes.
//
// The connections live in a connection set (one epoll set on Linux), so that a wakeup of the
// event loop costs what is ready, not what is connected; the listener stays on Qt.
class DataHost final : public QObject,
                       public LightConnections,
                       private socket_io::ConnectionEvents {
    Q_OBJECT

public:
    // The number of connected lights at which a further handshake is refused; asked at each
    // handshake, so that a change of the setting applies at once.
    using MaxConnectionSource = std::function<std::int64_t()>;
    // Makes the set that holds the accepted connections and reports to the given events.
    using ConnectionSetFactory =
        std::function<std::unique_ptr<socket_io::ConnectionSet>(socket_io::ConnectionEvents&)>;

    // The platform's own connection set unless another is given.
    DataHost(DataHostEvents& events, Timings timings, quint16 port,
             MaxConnectionSource maxConnection,
             const ConnectionSetFactory& makeConnectionSet = platformConnectionSet);
    ~DataHost() override;

    // Starts listening (again, if it was). A port that cannot be bound fails with
    // ordelle::SocketError, and the host stays stopped.
    QCoro::Task<void> start() override;
    // Stops listening. Connections already accepted stay open and keep being pinged.
    QCoro::Task<void> stop() override;
    bool isRunning() const noexcept override { return m_listener != nullptr; }
    // The port the host listens on; 0 while it is stopped.
    quint16 port() const noexcept;

    // Writes the bytes as one block on the connection recorded for the light; does nothing when
    // none is recorded.
    void sendMessageToClient(const std::string& lightId, const QByteArray& bytes) override;
    // A pong from the light was handled: it counts as alive until the next check, and a handshake
    // held under its id is refused.
    void updatePongTime(const std::string& lightId) override;
    // The light's "handshake_ack2" was handled: its connection leaves the bounded places.
    void confirmLight(const std::string& lightId) override;
    // Closes every connection the host holds, recorded or not, and forgets the records, without
    // reporting any light as disconnected: the caller does that for all lights at once.
    QCoro::Task<void> stopAllSockets() override;

    // The platform's backend with its default bounds.
    static std::unique_ptr<socket_io::ConnectionSet> platformConnectionSet(
        socket_io::ConnectionEvents& events);

private:
    using ConnectionId = socket_io::ConnectionId;
    // An accepted connection as the host reads it.
    using Moment = std::chrono::steady_clock::time_point;

    struct AcceptedConnection {
        ordelle::JsonObjectCutter cutter;
        // Its place among the unconfirmed connections, in the order they were let in.
        std::uint64_t arrival = 0;
        Moment admitted;
        // Runs until the light on the connection confirms, and closes it when it fires first.
        TimerHandle graceTimer;
        // Runs while a message is unfinished, so that one that never ends is dropped also when
        // the peer sends nothing more.
        TimerHandle unfinishedMessageTimer;
        // The id it hand-shook under (and holds, or claims); empty before its handshake.
        std::string lightId;
        // Whether it was told of in the diagnostics for speaking under an id not its own.
        bool reportedForeignId = false;
    };

    // What the connection set reports.
    void onReceived(ConnectionId connection, QByteArrayView bytes) override;
    void onEnded(ConnectionId connection, const QString& failure) override;

    void acceptPendingConnections();
    // Lets in the waiting connections for which there is room, and stops taking new ones from
    // the listener while any has to wait.
    void admitWaitingConnections();
    bool evictOldestAgedConnection();
    // When the oldest unconfirmed connection will have had its time to confirm.
    std::chrono::milliseconds timeUntilNextAged() const;
    std::size_t maxUnconfirmedConnections() const;
    void watch(qintptr descriptor);
    // Handles what the connection's cutter gave, then waits for the end of an unfinished message.
    void handleBlocks(ConnectionId connection, const QByteArrayList& blocks);
    void handleBlock(ConnectionId connection, AcceptedConnection& accepted,
                     const QByteArray& bytes);
    void dropForeignMessage(AcceptedConnection& accepted);
    bool refuseAtConnectionLimit(ConnectionId connection, const std::string& lightId);
    // The light on the connection confirmed, or the connection is going: it no longer counts as
    // unconfirmed.
    void endGraceTime(ConnectionId connection);
    void recordConnection(const std::string& lightId, ConnectionId connection);
    void claimId(TallySocketInfo& record, ConnectionId connection, AcceptedConnection& claimant,
                 ordelle::DataMessage handshake);
    void refuseClaim(TallySocketInfo& record);
    // The light's old connection failed the quick ping, or ended: the claimant takes the id, and
    // its handshake goes on.
    void grantClaim(const std::string& lightId);
    void startPinging(TallySocketInfo& record);
    void checkPing(const std::string& lightId);
    void onSocketErrorOrDone(ConnectionId connection);
    // Forgets the connection and destroys it, with the line that says it ended.
    void releaseConnection(ConnectionId connection);
    void closeWaitingConnections();
    std::int64_t nowMicroseconds() const;

    DataHostEvents& m_events;
    const Timings m_timings;
    const quint16 m_requestedPort;
    const MaxConnectionSource m_maxConnection;
    socket_io::DescriptorListener* m_listener = nullptr;
    std::unordered_map<ConnectionId, AcceptedConnection> m_connections;
    // The accepted connections whose light has not confirmed yet, oldest first.
    std::map<std::uint64_t, ConnectionId> m_unconfirmed;
    std::uint64_t m_arrivals = 0;
    // Connections taken from the listener while every place was taken; they are neither read
    // nor watched yet (the system keeps what they send), so a peer that ends one while it waits
    // is seen when it is let in.
    std::deque<qintptr> m_waiting;
    // Lets waiting connections in once there may be room for them.
    QTimer m_admission;
    std::unordered_map<std::string, TallySocketInfo> m_tallySockets;
    // Last, so that it goes first: it reports nothing while it closes what it holds.
    std::unique_ptr<socket_io::ConnectionSet> m_connectionSet;
};

}  // namespace app
