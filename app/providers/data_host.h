#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>

#include "app/models/timings.h"
#include "app/providers/data_host_events.h"
#include "app/providers/light_connections.h"
#include "app/providers/tally_socket_info.h"
#include "ordelle/utils/json_object_cutter.h"

namespace app {

// The TCP server that the tally lights connect to (shown to the operator as the "Data Broker").
//
// It cuts what each connection sends into messages, hands every valid one to the rest of the
// server, records for each light id the connection to talk to it on, pings every recorded light
// and lets a light go when it stops answering or its connection ends. Connections that never
// deliver a valid message are closed after a grace time, and only a bounded number of them may
// be open at once, so that peers that are not lights cannot use up the server's sockets.
class DataHost final : public QObject, public LightConnections {
    Q_OBJECT

public:
    // The number of connected lights at which a further handshake is refused; asked at each
    // handshake, so that a change of the setting applies at once.
    using MaxConnectionSource = std::function<std::int64_t()>;

    DataHost(DataHostEvents& events, Timings timings, quint16 port,
             MaxConnectionSource maxConnection);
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
    // A pong from the light was handled: it counts as alive until the next check.
    void updatePongTime(const std::string& lightId) override;
    // Closes every recorded connection and forgets the records, without reporting any light as
    // disconnected: the caller does that for all lights at once.
    QCoro::Task<void> stopAllSockets() override;

private:
    // An accepted connection as the host reads it.
    struct AcceptedConnection {
        ordelle::JsonObjectCutter cutter;
        // Runs until the connection delivers its first valid message, and closes it when it
        // fires first.
        TimerHandle graceTimer;
    };

    void acceptPendingConnections();
    void watch(QTcpSocket* socket);
    void readConnection(QTcpSocket* socket);
    void handleBlock(QTcpSocket* socket, const QByteArray& bytes);
    bool refuseAtConnectionLimit(QTcpSocket* socket);
    // The connection delivered a valid message, or is going: it no longer counts as unrecorded.
    void endGraceTime(AcceptedConnection& connection);
    void recordConnection(const std::string& lightId, QTcpSocket* socket);
    void checkPing(const std::string& lightId);
    void onSocketError(QTcpSocket* socket);
    void onSocketDone(QTcpSocket* socket);
    void onSocketErrorOrDone(QTcpSocket* socket);
    // Stops reading the connection, forgets it and destroys it.
    void releaseConnection(QTcpSocket* socket);

    DataHostEvents& m_events;
    const Timings m_timings;
    const quint16 m_requestedPort;
    const MaxConnectionSource m_maxConnection;
    QTcpServer* m_listener = nullptr;
    std::unordered_map<QTcpSocket*, AcceptedConnection> m_connections;
    // Accepted connections that have not delivered a valid message yet.
    int m_unrecordedCount = 0;
    std::unordered_map<std::string, TallySocketInfo> m_tallySockets;
};

}  // namespace app
