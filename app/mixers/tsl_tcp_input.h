#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/mixers/tsl5_framer.h"
#include "app/mixers/tsl_input.h"

namespace app::mixers {

// A mixer that sends TSL UMD 5.0 over TCP: it connects to our port and sends its packets framed
// with DLE STX. One connection is read at a time; a new one from the mixer replaces the old, since
// a mixer that restarts connects again before its old connection is known to be gone.
//
// When the mixer's connection closes the status is failed, not waiting: the lights keep the
// tally the mixer last sent, and the operator must see that it is no longer followed. The port
// stays open, so the mixer is heard again as soon as it connects; the status is waiting from then
// until its first good packet.
class TslTcpInput final : public TslInput {
    Q_OBJECT

public:
    TslTcpInput(const QHostAddress& mixer, quint16 port, TslColors colors,
                const Timings& timings = {}, QObject* parent = nullptr);

private:
    bool open(const QHostAddress& address, quint16 port) override;
    void close() override;
    void acceptConnections();
    void take(QTcpSocket* connection);
    void readConnection();
    void connectionLost();
    void dropConnection();

    // What is read at a time; the connection buffers no more than this either, so a mixer that
    // floods us waits in its own socket.
    static constexpr qint64 readChunk = 4096;

    QTcpServer m_server;
    // Owned by the server, as Qt makes it; null while the mixer is not connected.
    QTcpSocket* m_connection = nullptr;
    Tsl5Framer m_framer;
};

}  // namespace app::mixers
