#include "app/web/web_host.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpSocket>

#include "app/web/http_answer.h"
#include "app/web/http_exchange.h"
#include "app/web/page_files.h"
#include "platform/web_socket/handshake.h"
#include "platform/web_socket/web_socket_server_connection.h"

namespace app::web {
namespace {

Q_LOGGING_CATEGORY(lcWebHost, "tally.webHost")

// A page's origin must be this host's own: a page of another site in the same browser must not
// read the lights.
bool isOwnOrigin(const web_socket::handshake::OpeningRequest& request) {
    return request.origin.isEmpty() || request.origin == "http://" + request.host;
}

}  // namespace

WebHost::WebHost(Timings timings, QObject* parent) : QObject(parent), m_timings(timings) {
    connect(&m_server, &QTcpServer::newConnection, this, &WebHost::acceptPending);
    connect(&m_pings, &QTimer::timeout, this, &WebHost::pingPageSockets);
}

WebHost::~WebHost() {
    stop();
}

bool WebHost::start(const QHostAddress& address, quint16 port, std::int64_t maxPageSockets) {
    stop();
    m_maxPageSockets = maxPageSockets;
    if (!m_server.listen(address, port)) {
        qCWarning(lcWebHost).noquote()
            << QStringLiteral("The tally pages cannot be served on port %1: %2")
                   .arg(port)
                   .arg(m_server.errorString());
        return false;
    }
    m_pings.start(m_timings.pagePingInterval);
    return true;
}

void WebHost::stop() {
    m_server.close();
    m_pings.stop();
    for (HttpExchange* exchange : std::exchange(m_exchanges, {})) {
        exchange->disconnect(this);
        exchange->deleteLater();
    }
    // Collected first: a socket that ends at once leaves the map on the way.
    std::vector<web_socket::WebSocketServerConnection*> sockets;
    for (const auto& [socket, unused] : m_pageSockets) {
        sockets.push_back(socket);
    }
    for (web_socket::WebSocketServerConnection* socket : sockets) {
        socket->close(web_socket::close_code::goingAway);
    }
}

void WebHost::acceptPending() {
    // Beyond the room, connections wait in the listening socket's queue until an exchange ends:
    // pages that all come back at once after a restart are answered in turn, not dropped.
    while (m_exchanges.size() < maxPendingRequests) {
        QTcpSocket* accepted = m_server.nextPendingConnection();
        if (accepted == nullptr) {
            return;
        }
        auto* exchange = new HttpExchange(std::unique_ptr<QTcpSocket>(accepted),
                                          m_timings.pageIdleTimeout, this);
        m_exchanges.insert(exchange);
        connect(exchange, &HttpExchange::headRead, this,
                [this, exchange](const QByteArray& head, const QByteArray& rest) {
                    answer(*exchange, head, rest);
                });
        connect(exchange, &HttpExchange::headTooLarge, this,
                [exchange] { exchange->answer(httpRefusal(HttpStatus::headTooLarge, true)); });
        connect(exchange, &HttpExchange::ended, this, [this, exchange] {
            m_exchanges.erase(exchange);
            exchange->deleteLater();
            acceptPending();
        });
    }
}

void WebHost::answer(HttpExchange& exchange, const QByteArray& head, const QByteArray& rest) {
    const std::optional<RequestLine> request = readRequestLine(head);
    if (!request) {
        exchange.answer(httpRefusal(HttpStatus::badRequest, true));
        return;
    }
    const bool isHead = request->method == "HEAD";
    if (request->method != "GET" && !isHead) {
        exchange.answer(httpRefusal(HttpStatus::methodNotAllowed, true));
        return;
    }
    const PageTarget target = pageTarget(request->target);
    switch (target.path) {
        case PagePath::unknown:
            exchange.answer(httpRefusal(HttpStatus::notFound, !isHead));
            return;
        case PagePath::socket:
            if (isHead) {
                exchange.answer(httpRefusal(HttpStatus::badRequest, false));
            } else {
                upgrade(exchange, head, rest);
            }
            return;
        case PagePath::overview:
        case PagePath::light:
        case PagePath::css:
        case PagePath::script:
            break;
    }
    const PageFile& file = pageFile(target.path);
    exchange.answer(httpAnswer(HttpStatus::ok, file.contentType, file.body, !isHead));
}

void WebHost::upgrade(HttpExchange& exchange, const QByteArray& head, const QByteArray& rest) {
    if (static_cast<std::int64_t>(m_pageSockets.size()) >= m_maxPageSockets) {
        exchange.answer(httpRefusal(HttpStatus::unavailable, true));
        return;
    }
    const std::optional<web_socket::handshake::OpeningRequest> request =
        web_socket::handshake::readOpeningRequest(head);
    if (!request) {
        exchange.answer(httpRefusal(HttpStatus::badRequest, true));
        return;
    }
    if (!isOwnOrigin(*request)) {
        exchange.answer(httpRefusal(HttpStatus::forbidden, true));
        return;
    }
    std::unique_ptr<QTcpSocket> tcp = exchange.takeSocket();
    // The answer's blank line goes after the headers every answer carries.
    tcp->write(web_socket::handshake::switchingAnswer(request->key).chopped(2) + securityHeaders() +
               "\r\n");
    auto* socket = new web_socket::WebSocketServerConnection(
        std::move(tcp), rest,
        {.maxMessageSize = 4 * 1024, .closePatience = m_timings.pagePingInterval}, this);
    m_pageSockets.emplace(socket, false);
    const auto refuseMessage = [socket] {
        socket->close(web_socket::close_code::policyViolation, u"The pages only listen"_qs);
    };
    connect(socket, &web_socket::WebSocketServerConnection::textMessageReceived, this,
            refuseMessage);
    connect(socket, &web_socket::WebSocketServerConnection::binaryMessageReceived, this,
            refuseMessage);
    connect(socket, &web_socket::WebSocketServerConnection::pong, this, [this, socket] {
        if (const auto found = m_pageSockets.find(socket); found != m_pageSockets.end()) {
            found->second = false;
        }
    });
    connect(socket, &web_socket::WebSocketServerConnection::disconnected, this,
            [this, socket] { dropPageSocket(socket); });
    socket->sendText(m_lights.snapshot());
    qCDebug(lcWebHost) << "a page connected;" << m_pageSockets.size() << "pages";
}

void WebHost::dropPageSocket(web_socket::WebSocketServerConnection* socket) {
    m_pageSockets.erase(socket);
    socket->deleteLater();
}

void WebHost::pingPageSockets() {
    std::vector<web_socket::WebSocketServerConnection*> silent;
    for (auto& [socket, owesPong] : m_pageSockets) {
        if (owesPong) {
            silent.push_back(socket);
        } else if (socket->isOpen()) {
            owesPong = true;
            socket->ping();
        }
    }
    for (web_socket::WebSocketServerConnection* socket : silent) {
        socket->abort();
    }
}

void WebHost::show(const LightChanges& changes) {
    const QByteArray frame =
        web_socket::WebSocketServerConnection::textFrame(m_lights.apply(changes));
    // Collected first: a page that reads too slowly is dropped on the way.
    std::vector<web_socket::WebSocketServerConnection*> sockets;
    sockets.reserve(m_pageSockets.size());
    for (const auto& [socket, unused] : m_pageSockets) {
        sockets.push_back(socket);
    }
    for (web_socket::WebSocketServerConnection* socket : sockets) {
        socket->sendFrame(frame);
    }
}

}  // namespace app::web
