#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include "app/models/timings.h"
#include "app/web/light_changes.h"
#include "app/web/page_lights.h"
#include "app/web/page_request.h"

namespace web_socket {
class WebSocketServerConnection;
}

namespace app::web {

class HttpExchange;

// The small HTTP host that serves the tally pages: a phone that opens one becomes a tally light.
// It answers GET and HEAD for the overview page, a light's page, their style and script, and
// upgrades /ws to a WebSocket over which every page hears the lights' changes. It only tells:
// nothing a page sends changes the server, and a page that sends a message is closed.
//
// Bounds: one request per connection, its head at most HttpExchange::maxRequestHead bytes, the
// whole exchange within Timings::pageIdleTimeout; at most maxPendingRequests connections waiting
// for their answer (the next ones wait to be accepted); at most the given number of page sockets,
// the next one refused with 503 before its upgrade. A page socket that does not answer a ping by
// the next one is closed.
class WebHost final : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t maxPendingRequests = 128;

    explicit WebHost(Timings timings = {}, QObject* parent = nullptr);
    ~WebHost() override;

    // Listens on the address (every one in the program); false when the port cannot be bound,
    // with a warning line that says why (errorString() too). Port 0 takes any free one.
    bool start(const QHostAddress& address, quint16 port, std::int64_t maxPageSockets);
    // Stops listening and ends every connection.
    void stop();

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    std::size_t pageSocketCount() const { return m_pageSockets.size(); }
    // The connections accepted and waiting for their answer.
    std::size_t waitingRequestCount() const { return m_exchanges.size(); }

    // Tells every page a turn's changes of the lights (LightFeed), and remembers them for the
    // snapshot of the pages to come.
    void show(const app::web::LightChanges& changes);

private:
    void acceptPending();
    void answer(HttpExchange& exchange, const QByteArray& head, const QByteArray& rest);
    void upgrade(HttpExchange& exchange, const QByteArray& head, const QByteArray& rest);
    void dropPageSocket(web_socket::WebSocketServerConnection* socket);
    void pingPageSockets();

    const Timings m_timings;
    PageLights m_lights;
    QTcpServer m_server{this};
    QTimer m_pings{this};
    std::int64_t m_maxPageSockets = 0;
    std::unordered_set<HttpExchange*> m_exchanges;
    // Each page socket, with whether it still owes the pong of the last ping.
    std::unordered_map<web_socket::WebSocketServerConnection*, bool> m_pageSockets;
};

}  // namespace app::web
