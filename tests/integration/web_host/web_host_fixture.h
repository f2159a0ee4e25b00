#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/web/light_feed.h"
#include "app/web/web_host.h"
#include "platform/web_socket/web_socket_client.h"
#include "tests/integration/core/core_fixture.h"
#include "tests/integration/data_host/wait.h"

namespace app::web::testing_web {

using data_host_testing::waitUntil;

// A browser's connection as bytes: what it writes, and everything the host sends back.
class RawPeer final {
public:
    explicit RawPeer(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool isClosed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
    // The answer to a request; the host closes the connection after it.
    QByteArray exchange(const QByteArray& request) {
        socket.write(request);
        EXPECT_TRUE(waitUntil([this] { return isClosed(); }));
        return received;
    }

    QTcpSocket socket;
    QByteArray received;
};

// A page over the program's own WebSocket client, which answers pings as a browser does; the
// messages it heard, read as JSON.
class PageClient final {
public:
    explicit PageClient(quint16 port) {
        QObject::connect(&client, &web_socket::WebSocketClient::textMessageReceived,
                         [this](const QString& text) {
                             messages.push_back(nlohmann::json::parse(text.toStdString()));
                         });
        client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)),
                    std::chrono::seconds(10));
    }
    bool heard(std::size_t count) {
        return waitUntil([&] { return messages.size() >= count; });
    }

    web_socket::WebSocketClient client;
    std::vector<nlohmann::json> messages;
};

// The whole core with its registry, and a web host over it on 127.0.0.1.
class WebHostFixture : public testing_core::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        startHost();
    }
    void TearDown() override {
        feed.reset();
        host.reset();
        CoreFixture::TearDown();
    }
    void startHost(std::int64_t maxPages = 64, Timings timings = {}) {
        host.reset();
        feed.reset();
        host = std::make_unique<WebHost>(timings);
        feed = std::make_unique<LightFeed>(registry());
        QObject::connect(feed.get(), &LightFeed::changed, host.get(), &WebHost::show);
        ASSERT_TRUE(host->start(QHostAddress::LocalHost, 0, maxPages))
            << host->errorString().toStdString();
    }
    quint16 port() const { return host->port(); }

    std::unique_ptr<WebHost> host;
    std::unique_ptr<LightFeed> feed;
};

}  // namespace app::web::testing_web
