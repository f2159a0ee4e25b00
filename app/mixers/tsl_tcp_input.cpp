#include "app/mixers/tsl_tcp_input.h"

namespace app::mixers {

TslTcpInput::TslTcpInput(const QHostAddress& mixer, quint16 port, TslColors colors,
                         const Timings& timings, QObject* parent)
    : TslInput(mixer, port, TslVersion::v5_0, colors, timings, parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &TslTcpInput::acceptConnections);
}

bool TslTcpInput::open(const QHostAddress& address, quint16 port) {
    return m_server.listen(address, port);
}

void TslTcpInput::close() {
    dropConnection();
    m_server.close();
}

void TslTcpInput::acceptConnections() {
    // A listener of our signals may stop the input while one connection is taken.
    while (m_server.isListening() && m_server.hasPendingConnections()) {
        QTcpSocket* connection = m_server.nextPendingConnection();
        if (admits(connection->peerAddress())) {
            take(connection);
        } else {
            connection->abort();
            connection->deleteLater();
        }
    }
}

void TslTcpInput::take(QTcpSocket* connection) {
    dropConnection();
    m_connection = connection;
    m_connection->setReadBufferSize(readChunk);
    connect(m_connection, &QTcpSocket::readyRead, this, &TslTcpInput::readConnection);
    connect(m_connection, &QTcpSocket::disconnected, this, &TslTcpInput::connectionLost);
    if (status() != MixerStatus::connected) {
        setStatus(MixerStatus::waiting);
    }
    // What came with the connection before it was taken is read at once.
    readConnection();
}

void TslTcpInput::readConnection() {
    // A listener of our signals may stop the input, which drops the connection midway.
    while (m_connection != nullptr && m_connection->bytesAvailable() > 0) {
        const Tsl5Framer::Cut cut = m_framer.feed(m_connection->read(readChunk));
        for (const QByteArray& packet : cut.packets) {
            read(packet);
        }
        if (!cut.problem.empty()) {
            refuse(cut.problem);
        }
    }
    publish();
}

void TslTcpInput::connectionLost() {
    // The mixer's last packet may have come with its goodbye.
    readConnection();
    if (m_connection == nullptr) {
        // A listener stopped the input while that packet was taken.
        return;
    }
    dropConnection();
    setStatus(MixerStatus::failed,
              {"text_mixer_err_tsl_closed_1", mixer().toString().toStdString()});
}

void TslTcpInput::dropConnection() {
    if (m_connection == nullptr) {
        return;
    }
    // Heard no more, so that closing it cannot report it lost.
    m_connection->disconnect(this);
    m_connection->abort();
    m_connection->deleteLater();
    m_connection = nullptr;
    m_framer.reset();
}

}  // namespace app::mixers
