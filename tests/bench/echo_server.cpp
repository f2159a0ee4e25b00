#include "tests/bench/echo_server.h"

#include <limits>

#include <QAbstractSocket>
#include <QTcpSocket>

namespace state_bench {

bool EchoServer::listen() {
    m_listener.setListenBacklogSize(std::numeric_limits<int>::max());
    connect(&m_listener, &QTcpServer::newConnection, this, &EchoServer::accept);
    return m_listener.listen(QHostAddress::AnyIPv4, 0);
}

void EchoServer::accept() {
    while (QTcpSocket* const socket = m_listener.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, socket,
                [socket] { socket->write(socket->readAll()); });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    }
}

}  // namespace state_bench
