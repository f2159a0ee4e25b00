#include "platform/web_socket/web_socket_client.h"

#include <algorithm>
#include <utility>
#include <variant>

#include <QNetworkProxy>

namespace web_socket {
namespace {

// What is read from the socket at a time, and the most it holds unread: a server that sends
// faster than the client reads waits on TCP's own window.
constexpr qint64 readChunk = 64 * 1024;

}  // namespace

WebSocketClient::WebSocketClient(QObject* parent) : QObject(parent) {
    m_socket.setProxy(QNetworkProxy::NoProxy);
    m_socket.setReadBufferSize(readChunk);
    m_patience.setSingleShot(true);
    connect(&m_socket, &QTcpSocket::connected, this, &WebSocketClient::onSocketConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &WebSocketClient::onReadable);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &WebSocketClient::onSocketError);
    connect(&m_socket, &QTcpSocket::disconnected, this, &WebSocketClient::onSocketDisconnected);
    connect(&m_patience, &QTimer::timeout, this, &WebSocketClient::onPatienceOver);
}

WebSocketClient::~WebSocketClient() {
    // The socket goes after this object's own part: what it says on its way must not reach it.
    m_socket.disconnect(this);
}

void WebSocketClient::open(const QUrl& url, std::chrono::milliseconds patience) {
    abort();
    m_url = url;
    m_key = handshake::newKey();
    m_decoder.emplace(Side::server, m_maxMessageSize);
    m_closeCode = close_code::abnormal;
    m_closeReason.clear();
    m_error = QAbstractSocket::UnknownSocketError;
    m_errorString.clear();
    m_phase = Phase::opening;
    m_patience.start(patience);
    if (!url.isValid() || url.scheme() != u"ws" || url.host().isEmpty()) {
        // Said from the loop, as the socket says that it cannot connect.
        QMetaObject::invokeMethod(
            this,
            [this, attempt = m_attempt] {
                if (m_attempt == attempt) {
                    fail(QAbstractSocket::UnsupportedSocketOperationError,
                         u"Only ws:// URLs can be opened"_qs);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    m_socket.connectToHost(url.host(), static_cast<quint16>(url.port(80)));
}

void WebSocketClient::close(quint16 code, const QString& reason) {
    if (m_phase == Phase::opening) {
        abort();
        return;
    }
    if (m_phase != Phase::open) {
        return;
    }
    m_phase = Phase::closing;
    send(Opcode::close, closePayload(code, reason));
    m_patience.start();
}

void WebSocketClient::abort() {
    finish();
}

void WebSocketClient::sendTextMessage(const QString& text) {
    if (m_phase == Phase::open) {
        send(Opcode::text, text.toUtf8());
    }
}

void WebSocketClient::ping(const QByteArray& payload) {
    if (m_phase == Phase::open) {
        send(Opcode::ping,
             QByteArrayView(payload).first(std::min(payload.size(), maxControlPayload)));
    }
}

QAbstractSocket::SocketState WebSocketClient::state() const {
    switch (m_phase) {
        case Phase::idle:
            return QAbstractSocket::UnconnectedState;
        case Phase::opening:
            return QAbstractSocket::ConnectingState;
        case Phase::open:
            return QAbstractSocket::ConnectedState;
        case Phase::closing:
        case Phase::ending:
            return QAbstractSocket::ClosingState;
    }
    return QAbstractSocket::UnconnectedState;
}

void WebSocketClient::onSocketConnected() {
    if (m_phase == Phase::opening) {
        m_socket.write(handshake::openingRequest(m_url, m_key));
    }
}

void WebSocketClient::onReadable() {
    const quint64 attempt = m_attempt;
    while (m_attempt == attempt && m_socket.bytesAvailable() > 0) {
        const QByteArray chunk = m_socket.read(readChunk);
        QByteArrayView rest(chunk);
        if (m_phase == Phase::opening && !takeAnswer(rest)) {
            continue;
        }
        while (m_attempt == attempt && (m_phase == Phase::open || m_phase == Phase::closing)) {
            std::optional<FrameDecoder::Decoded> decoded = m_decoder->next(rest);
            if (!decoded) {
                break;
            }
            take(std::move(*decoded));
        }
    }
}

bool WebSocketClient::takeAnswer(QByteArrayView& bytes) {
    switch (m_answer.take(bytes)) {
        case handshake::HeaderBlockReader::Progress::more:
            return false;
        case handshake::HeaderBlockReader::Progress::tooLarge:
            fail(QAbstractSocket::ConnectionRefusedError, u"The server's answer is too long"_qs);
            return false;
        case handshake::HeaderBlockReader::Progress::whole:
            break;
    }
    const std::optional<handshake::AnswerFault> fault =
        handshake::checkAnswer(m_answer.block(), m_key);
    m_answer = {};
    if (fault) {
        fail(QAbstractSocket::ConnectionRefusedError, handshake::describe(*fault));
        return false;
    }
    m_phase = Phase::open;
    m_patience.stop();
    emit connected();
    return true;
}

void WebSocketClient::take(FrameDecoder::Decoded decoded) {
    if (const auto* refusal = std::get_if<FrameDecoder::Refusal>(&decoded)) {
        refuse(refusal->closeCode);
        return;
    }
    const auto& message = std::get<FrameDecoder::Message>(decoded);
    switch (message.opcode) {
        case Opcode::text:
            emit textMessageReceived(QString::fromUtf8(message.payload));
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

void WebSocketClient::takeClose(const QByteArray& payload) {
    const Close close = readClose(payload);
    m_closeCode = close.code;
    m_closeReason = close.reason;
    if (m_phase == Phase::open) {
        // The server closes first: answered with its own code, as the closing handshake asks.
        send(Opcode::close, closeAnswer(close));
    }
    end();
}

void WebSocketClient::refuse(quint16 code) {
    m_closeCode = code;
    m_closeReason = refusalReason(code);
    if (m_phase == Phase::open) {
        send(Opcode::close, closePayload(code, m_closeReason));
    }
    end();
}

void WebSocketClient::send(Opcode opcode, QByteArrayView payload) {
    m_socket.write(encodeFrame(opcode, payload, randomMaskKey()));
}

void WebSocketClient::end() {
    m_phase = Phase::ending;
    m_patience.start();
    m_socket.disconnectFromHost();
}

void WebSocketClient::onSocketError(QAbstractSocket::SocketError error) {
    if (m_phase == Phase::ending) {
        // The server closing its end is what the closing handshake waits for.
        finish();
    } else if (m_phase != Phase::idle) {
        fail(error, m_socket.errorString());
    }
}

void WebSocketClient::onSocketDisconnected() {
    if (m_phase == Phase::ending) {
        finish();
    } else if (m_phase != Phase::idle) {
        fail(QAbstractSocket::RemoteHostClosedError, u"The server closed the connection"_qs);
    }
}

void WebSocketClient::onPatienceOver() {
    if (m_phase == Phase::opening) {
        fail(QAbstractSocket::SocketTimeoutError,
             u"The server did not open the connection in time"_qs);
    } else {
        finish();
    }
}

void WebSocketClient::fail(QAbstractSocket::SocketError error, const QString& text) {
    const quint64 attempt = m_attempt;
    m_error = error;
    m_errorString = text;
    emit errorOccurred(error);
    if (m_attempt == attempt) {
        finish();
    }
}

void WebSocketClient::finish() {
    if (m_phase == Phase::idle) {
        return;
    }
    m_phase = Phase::idle;
    ++m_attempt;
    m_patience.stop();
    m_decoder.reset();
    m_answer = {};
    m_socket.abort();
    emit disconnected();
}

}  // namespace web_socket
