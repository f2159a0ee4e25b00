#pragma once

#include <chrono>
#include <optional>

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "platform/web_socket/frame_codec.h"
#include "platform/web_socket/handshake.h"

namespace web_socket {

// A WebSocket client over a plain TCP socket (ws:// only), for a peer on the operator's network:
// it connects directly, never through a proxy set for the web. It speaks what a program that
// follows a server needs: text and binary messages in, text messages and pings out; it answers
// pings, and ends a connection with the closing handshake.
//
// Bounds: a message larger than maxAllowedIncomingMessageSize() ends the connection (close code
// 1009) before it is kept; the opening handshake, and the closing one, take at most the patience
// given to open(); the socket holds at most a read's worth of bytes that were not read yet.
//
// Its signals may be answered with abort() or open(), but it is deleted with deleteLater() only.
class WebSocketClient final : public QObject {
    Q_OBJECT

public:
    explicit WebSocketClient(QObject* parent = nullptr);
    ~WebSocketClient() override;

    // Connects to the ws:// URL; connected() once the server switched to the protocol, or
    // errorOccurred() and disconnected() when it cannot within the patience.
    void open(const QUrl& url, std::chrono::milliseconds patience);
    // Starts the closing handshake; disconnected() once it is over or the patience ran out.
    void close(quint16 code = close_code::normal, const QString& reason = {});
    // Drops the connection at once, without a close frame.
    void abort();

    void sendTextMessage(const QString& text);
    // The payload is cut to what a control frame holds.
    void ping(const QByteArray& payload = {});

    // For the connections opened from now on.
    void setMaxAllowedIncomingMessageSize(qsizetype size) { m_maxMessageSize = size; }
    qsizetype maxAllowedIncomingMessageSize() const { return m_maxMessageSize; }

    // Unconnected, connecting (until the server switched), connected, or closing.
    QAbstractSocket::SocketState state() const;
    // How the last connection ended: the code of the server's close frame, or of the one this
    // client sent when it refused the server's frames; close_code::abnormal when neither.
    quint16 closeCode() const { return m_closeCode; }
    QString closeReason() const { return m_closeReason; }
    QAbstractSocket::SocketError error() const { return m_error; }
    QString errorString() const { return m_errorString; }

signals:
    void connected();
    // The connection ended, whatever the reason; after errorOccurred() when it failed.
    void disconnected();
    void textMessageReceived(const QString& text);
    void binaryMessageReceived(const QByteArray& bytes);
    void pong(const QByteArray& payload);
    void errorOccurred(QAbstractSocket::SocketError error);

private:
    enum class Phase {
        idle,
        opening,
        open,
        // This client sent its close frame and reads on until the server's.
        closing,
        // Nothing more is read; the socket is closing.
        ending,
    };

    void onSocketConnected();
    void onReadable();
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketDisconnected();
    void onPatienceOver();
    // Reads the server's answer; false while it is not whole or when it failed the connection.
    bool takeAnswer(QByteArrayView& bytes);
    void take(FrameDecoder::Decoded decoded);
    void takeClose(const QByteArray& payload);
    void refuse(quint16 code);
    void send(Opcode opcode, QByteArrayView payload);
    // Closes the socket once what was sent has left, within the patience.
    void end();
    void fail(QAbstractSocket::SocketError error, const QString& text);
    void finish();

    QTcpSocket m_socket;
    QTimer m_patience;
    Phase m_phase = Phase::idle;
    // Counts the connections, so that a read under way stops when its connection is gone.
    quint64 m_attempt = 0;
    QUrl m_url;
    QByteArray m_key;
    handshake::HeaderBlockReader m_answer;
    std::optional<FrameDecoder> m_decoder;
    qsizetype m_maxMessageSize = 1 << 20;
    quint16 m_closeCode = close_code::abnormal;
    QString m_closeReason;
    QAbstractSocket::SocketError m_error = QAbstractSocket::UnknownSocketError;
    QString m_errorString;
};

}  // namespace web_socket
