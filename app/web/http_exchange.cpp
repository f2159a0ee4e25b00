#include "app/web/http_exchange.h"

#include <utility>

namespace app::web {

HttpExchange::HttpExchange(std::unique_ptr<QTcpSocket> socket, std::chrono::milliseconds idleTime,
                           QObject* parent)
    : QObject(parent), m_socket(std::move(socket)) {
    m_socket->setParent(nullptr);
    m_socket->setReadBufferSize(maxRequestHead);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &HttpExchange::end);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &HttpExchange::onReadable);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &HttpExchange::end);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &HttpExchange::end);
    m_idle.start(idleTime);
    // Bytes that came before the signals were connected are read from the loop.
    QMetaObject::invokeMethod(this, &HttpExchange::onReadable, Qt::QueuedConnection);
}

HttpExchange::~HttpExchange() {
    if (m_socket) {
        m_socket->disconnect(this);
    }
}

void HttpExchange::answer(const QByteArray& bytes) {
    if (!m_socket || m_ended) {
        return;
    }
    m_reading = false;
    m_socket->write(bytes);
    // disconnected() comes once the answer has left, or the idle time ends the exchange.
    m_socket->disconnectFromHost();
}

std::unique_ptr<QTcpSocket> HttpExchange::takeSocket() {
    m_reading = false;
    m_idle.stop();
    if (m_socket) {
        m_socket->disconnect(this);
    }
    std::unique_ptr<QTcpSocket> socket = std::move(m_socket);
    end();
    return socket;
}

void HttpExchange::onReadable() {
    while (m_reading && m_socket && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(maxRequestHead);
        QByteArrayView rest(chunk);
        switch (m_head.take(rest)) {
            case web_socket::handshake::HeaderBlockReader::Progress::more:
                break;
            case web_socket::handshake::HeaderBlockReader::Progress::tooLarge:
                m_reading = false;
                emit headTooLarge();
                return;
            case web_socket::handshake::HeaderBlockReader::Progress::whole:
                m_reading = false;
                emit headRead(m_head.block(), rest.toByteArray());
                return;
        }
    }
}

void HttpExchange::end() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_reading = false;
    m_idle.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    emit ended();
}

}  // namespace app::web
