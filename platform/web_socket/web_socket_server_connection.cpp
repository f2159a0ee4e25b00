#include "platform/web_socket/web_socket_server_connection.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace web_socket {
namespace {

// What is read from the socket at a time, and the most it holds unread.
constexpr qint64 readChunk = 16 * 1024;

}  // namespace

WebSocketServerConnection::WebSocketServerConnection(std::unique_ptr<QTcpSocket> socket,
                                                     const QByteArray& received, Bounds bounds,
                                                     QObject* parent)
    : QObject(parent),
      m_socket(std::move(socket)),
      m_bounds(bounds),
      m_decoder(Side::client, bounds.maxMessageSize) {
    m_socket->setParent(nullptr);
    m_socket->setReadBufferSize(readChunk);
    m_patience.setSingleShot(true);
    m_patience.setInterval(bounds.closePatience);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &WebSocketServerConnection::onReadable);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &WebSocketServerConnection::finish);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &WebSocketServerConnection::finish);
    connect(&m_patience, &QTimer::timeout, this, &WebSocketServerConnection::finish);
    // What came with the opening request, and what came since, is read from the loop, when the
    // host that made this connection has connected its signals.
    QMetaObject::invokeMethod(
        this,
        [this, received] {
            take(received);
            onReadable();
        },
        Qt::QueuedConnection);
}

WebSocketServerConnection::~WebSocketServerConnection() {
    // The socket goes after this object's own part: what it says on its way must not reach it.
    m_socket->disconnect(this);
}

QByteArray WebSocketServerConnection::textFrame(QByteArrayView utf8) {
    return encodeFrame(Opcode::text, utf8, std::nullopt);
}

void WebSocketServerConnection::sendFrame(const QByteArray& frame) {
    if (m_phase != Phase::open) {
        return;
    }
    m_socket->write(frame);
    if (m_socket->bytesToWrite() > m_bounds.maxUnsent) {
        abort();
    }
}

void WebSocketServerConnection::ping(QByteArrayView payload) {
    if (m_phase == Phase::open) {
        send(Opcode::ping, payload.first(std::min(payload.size(), maxControlPayload)));
    }
}

void WebSocketServerConnection::close(quint16 code, const QString& reason) {
    if (m_phase != Phase::open) {
        return;
    }
    m_phase = Phase::closing;
    send(Opcode::close, closePayload(code, reason));
    m_patience.start();
}

void WebSocketServerConnection::abort() {
    finish();
}

void WebSocketServerConnection::onReadable() {
    while ((m_phase == Phase::open || m_phase == Phase::closing) &&
           m_socket->bytesAvailable() > 0) {
        take(m_socket->read(readChunk));
    }
}

void WebSocketServerConnection::take(QByteArrayView bytes) {
    while (m_phase == Phase::open || m_phase == Phase::closing) {
        std::optional<FrameDecoder::Decoded> decoded = m_decoder.next(bytes);
        if (!decoded) {
            return;
        }
        take(std::move(*decoded));
    }
}

void WebSocketServerConnection::take(FrameDecoder::Decoded decoded) {
    if (const auto* refusal = std::get_if<FrameDecoder::Refusal>(&decoded)) {
        if (m_phase == Phase::open) {
            send(Opcode::close,
                 closePayload(refusal->closeCode, refusalReason(refusal->closeCode)));
        }
        end();
        return;
    }
    const auto& message = std::get<FrameDecoder::Message>(decoded);
    switch (message.opcode) {
        case Opcode::text:
            emit textMessageReceived(message.payload);
            break;
        case Opcode::binary:
            emit binaryMessageReceived(message.payload);
            break;
        case Opcode::ping:
            if (m_phase == Phase::open) {
                send(Opcode::pong, message.payload);
            }
            break;
        case Opcode::pong:
            emit pong(message.payload);
            break;
        case Opcode::close:
            takeClose(message.payload);
            break;
        case Opcode::continuation:
            // The decoder gives whole messages only.
            break;
    }
}

void WebSocketServerConnection::takeClose(const QByteArray& payload) {
    if (m_phase == Phase::open) {
        send(Opcode::close, closeAnswer(readClose(payload)));
    }
    end();
}

void WebSocketServerConnection::send(Opcode opcode, QByteArrayView payload) {
    m_socket->write(encodeFrame(opcode, payload, std::nullopt));
}

void WebSocketServerConnection::end() {
    if (m_phase == Phase::ending || m_phase == Phase::over) {
        return;
    }
    m_phase = Phase::ending;
    m_patience.start();
    // The server closes the TCP connection first, as the protocol has it; disconnected() comes
    // once what was written has left.
    m_socket->disconnectFromHost();
}

void WebSocketServerConnection::finish() {
    if (m_phase == Phase::over) {
        return;
    }
    m_phase = Phase::over;
    m_patience.stop();
    m_socket->abort();
    emit disconnected();
}

}  // namespace web_socket
