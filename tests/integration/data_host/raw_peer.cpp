#include "tests/integration/data_host/raw_peer.h"

#include <utility>

#include <QHostAddress>

#include "ordelle/utils/json_object_cutter.h"
#include "tests/integration/data_host/wait.h"

namespace data_host_testing {

RawPeer::RawPeer(quint16 port) : m_socket(std::make_unique<QTcpSocket>()) {
    m_reading = QObject::connect(m_socket.get(), &QTcpSocket::readyRead, m_socket.get(),
                                 [this] { m_received += m_socket->readAll(); });
    QObject::connect(m_socket.get(), &QTcpSocket::connected, m_socket.get(), [this] {
        if (!m_unsent.isEmpty()) {
            write(std::exchange(m_unsent, {}));
        }
    });
    m_socket->connectToHost(QHostAddress::LocalHost, port);
}

void RawPeer::write(QByteArrayView bytes) {
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        m_unsent += bytes;
        return;
    }
    m_socket->write(bytes.data(), bytes.size());
    m_socket->flush();
}

void RawPeer::stopReading() {
    QObject::disconnect(m_reading);
    // Qt stops reading from the system once its own buffer is full.
    m_socket->setReadBufferSize(1);
}

bool RawPeer::waitConnected() {
    return waitUntil([this] { return m_socket->state() == QAbstractSocket::ConnectedState; });
}

bool RawPeer::isClosed() const {
    return m_socket->state() == QAbstractSocket::UnconnectedState;
}

std::vector<ordelle::DataMessage> RawPeer::messages() const {
    ordelle::JsonObjectCutter cutter;
    std::vector<ordelle::DataMessage> messages;
    for (const QByteArray& block : cutter.cut(m_received)) {
        messages.push_back(ordelle::DataMessage::fromBytes(ordelle::DataOrigin::server, block));
    }
    return messages;
}

}  // namespace data_host_testing
