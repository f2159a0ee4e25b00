#pragma once

#include <QObject>
#include <QTcpServer>
#include <QtGlobal>

namespace state_bench {

// The least a server can do with a light's message: send the same bytes back. It stands for
// what the machine allows, as the baseline of the round trip.
class EchoServer final : public QObject {
    Q_OBJECT

public:
    // Listens on a free port of every IPv4 address; false when it cannot.
    bool listen();
    quint16 port() const { return m_listener.serverPort(); }

private:
    void accept();

    QTcpServer m_listener;
};

}  // namespace state_bench
