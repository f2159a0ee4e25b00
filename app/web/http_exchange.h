#pragma once

#include <chrono>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include "platform/web_socket/handshake.h"

namespace app::web {

// One HTTP connection of the web host, from its accept to its answer: it reads one request head,
// at most maxRequestHead bytes, and closes the connection once the answer has left. The whole
// exchange has at most the idle time: a peer that sends its head slowly, or does not read the
// answer, does not hold a connection for longer.
class HttpExchange final : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxRequestHead = 8 * 1024;

    HttpExchange(std::unique_ptr<QTcpSocket> socket, std::chrono::milliseconds idleTime,
                 QObject* parent);
    ~HttpExchange() override;

    // Writes the answer and closes the connection after it.
    void answer(const QByteArray& bytes);
    // Hands the connection over, for a WebSocket; the exchange is over.
    std::unique_ptr<QTcpSocket> takeSocket();

signals:
    // The request head, and what the peer sent after it.
    void headRead(const QByteArray& head, const QByteArray& rest);
    void headTooLarge();
    // The connection closed or timed out, or was handed over: the exchange may be deleted.
    void ended();

private:
    void onReadable();
    void end();

    std::unique_ptr<QTcpSocket> m_socket;
    web_socket::handshake::HeaderBlockReader m_head{maxRequestHead};
    QTimer m_idle;
    bool m_reading = true;
    bool m_ended = false;
};

}  // namespace app::web
