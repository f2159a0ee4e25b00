#pragma once

#include <chrono>
#include <memory>

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include "platform/web_socket/frame_codec.h"

namespace web_socket {

// The server's end of a WebSocket connection, over a TCP socket that a host accepted and already
// switched to the protocol (its 101 answer written). It sends text messages and pings, answers
// pings and the peer's close, and ends a connection with the closing handshake; what the peer
// sends is reported as whole messages.
//
// Bounds: a message larger than maxMessageSize ends the connection (close code 1009) before it
// is kept; an unmasked frame ends it (1002); the closing handshake takes at most the patience;
// more than maxUnsent bytes waiting to leave (a peer that stopped reading) drop the connection.
//
// Its signals may be answered with close() or abort(); it is deleted with deleteLater() only.
class WebSocketServerConnection final : public QObject {
    Q_OBJECT

public:
    struct Bounds {
        qsizetype maxMessageSize = 4 * 1024;
        qint64 maxUnsent = 1 << 20;
        std::chrono::milliseconds closePatience{5'000};
    };

    // Takes the socket over; received holds what the peer sent after its opening request.
    WebSocketServerConnection(std::unique_ptr<QTcpSocket> socket, const QByteArray& received,
                              Bounds bounds, QObject* parent = nullptr);
    ~WebSocketServerConnection() override;

    // A text message's frame, made once to be sent to many peers.
    static QByteArray textFrame(QByteArrayView utf8);
    // Sends a frame made with textFrame; nothing once the connection is closing.
    void sendFrame(const QByteArray& frame);
    void sendText(QByteArrayView utf8) { sendFrame(textFrame(utf8)); }
    void ping(QByteArrayView payload = {});

    // Starts the closing handshake; disconnected() once it is over or the patience ran out.
    void close(quint16 code = close_code::normal, const QString& reason = {});
    // Drops the connection at once, without a close frame.
    void abort();

    bool isOpen() const { return m_phase == Phase::open; }

signals:
    void textMessageReceived(const QByteArray& utf8);
    void binaryMessageReceived(const QByteArray& bytes);
    void pong(const QByteArray& payload);
    // The connection ended, whatever the reason. Said once.
    void disconnected();

private:
    enum class Phase {
        open,
        // This end sent its close frame and reads on until the peer's.
        closing,
        // Nothing more is read; the socket is closing.
        ending,
        over,
    };

    void onReadable();
    void take(QByteArrayView bytes);
    void take(FrameDecoder::Decoded decoded);
    void takeClose(const QByteArray& payload);
    void send(Opcode opcode, QByteArrayView payload);
    // Closes the socket once what was sent has left, within the patience.
    void end();
    void finish();

    std::unique_ptr<QTcpSocket> m_socket;
    Bounds m_bounds;
    FrameDecoder m_decoder;
    QTimer m_patience;
    Phase m_phase = Phase::open;
};

}  // namespace web_socket
