#include "platform/web_socket/web_socket_client.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace web_socket {
namespace {

using std::chrono::milliseconds;

// Generous, so that a sanitizer build on a busy machine still passes; a test never waits it out
// unless it fails.
constexpr int patience = 15'000;
constexpr milliseconds clientPatience{10'000};

template <class Condition>
bool waitUntil(Condition condition) {
    return QTest::qWaitFor(condition, patience);
}

QUrl urlOf(quint16 port) {
    return QUrl(u"ws://127.0.0.1:"_qs + QString::number(port));
}

// Qt's own WebSocket server, which splits what it sends into small frames: it echoes text, and
// keeps the one client that connected.
class QtPeer final {
public:
    QtPeer() {
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            m_client.reset(m_server.nextPendingConnection());
            m_client->setOutgoingFrameSize(100);
            QObject::connect(m_client.get(), &QWebSocket::textMessageReceived,
                             [this](const QString& text) { m_client->sendTextMessage(text); });
        });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }

    quint16 port() const { return m_server.serverPort(); }
    QWebSocket* client() const { return m_client.get(); }

private:
    QWebSocketServer m_server{u"peer"_qs, QWebSocketServer::NonSecureMode};
    std::unique_ptr<QWebSocket> m_client;
};

// A peer that reads the opening request and writes what the test says, byte by byte as given,
// so that a test can send what Qt's server never would. It keeps what the client sent after its
// request.
class RawPeer final {
public:
    // The bytes to answer a request with, given its key; nothing leaves the request unanswered.
    using Script = std::function<QByteArray(const QByteArray& key)>;

    explicit RawPeer(Script script) : m_script(std::move(script)) {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_socket.reset(m_server.nextPendingConnection());
            QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { read(); });
            QObject::connect(m_socket.get(), &QTcpSocket::disconnected,
                             [this] { m_clientGone = true; });
        });
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }

    quint16 port() const { return m_server.serverPort(); }
    bool clientGone() const { return m_clientGone; }
    // The frames the client sent, as a server reads them.
    std::vector<FrameDecoder::Decoded> framesReceived() const {
        FrameDecoder decoder(Side::client, 1 << 20);
        QByteArrayView rest(m_received);
        std::vector<FrameDecoder::Decoded> frames;
        while (std::optional<FrameDecoder::Decoded> decoded = decoder.next(rest)) {
            frames.push_back(std::move(*decoded));
            if (std::holds_alternative<FrameDecoder::Refusal>(frames.back())) {
                break;
            }
        }
        return frames;
    }
    void send(const QByteArray& bytes) { m_socket->write(bytes); }
    void drop() { m_socket->abort(); }

private:
    void read() {
        const QByteArray bytes = m_socket->readAll();
        QByteArrayView rest(bytes);
        if (m_request.take(rest) == handshake::HeaderBlockReader::Progress::whole && !m_answered) {
            m_answered = true;
            const std::optional<handshake::OpeningRequest> request =
                handshake::readOpeningRequest(m_request.block());
            EXPECT_TRUE(request);
            m_socket->write(m_script(request ? request->key : QByteArray()));
        }
        m_received += rest.toByteArray();
    }

    Script m_script;
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_socket;
    handshake::HeaderBlockReader m_request;
    bool m_answered = false;
    bool m_clientGone = false;
    QByteArray m_received;
};

QByteArray switched(const QByteArray& key) {
    return handshake::switchingAnswer(key);
}

QByteArray serverFrame(Opcode opcode, QByteArrayView payload) {
    return encodeFrame(opcode, payload, std::nullopt);
}

// The client's signals as they came, one word each: "connected", "text Hello", "pong p1",
// "binary 0102", "error 5", "disconnected".
class Recorder final {
public:
    explicit Recorder(WebSocketClient& client) {
        QObject::connect(&client, &WebSocketClient::connected, [this] { add("connected"); });
        QObject::connect(&client, &WebSocketClient::disconnected, [this] { add("disconnected"); });
        QObject::connect(&client, &WebSocketClient::textMessageReceived,
                         [this](const QString& text) { add("text " + text.toStdString()); });
        QObject::connect(
            &client, &WebSocketClient::binaryMessageReceived,
            [this](const QByteArray& bytes) { add("binary " + bytes.toHex().toStdString()); });
        QObject::connect(&client, &WebSocketClient::pong, [this](const QByteArray& payload) {
            add("pong " + payload.toStdString());
        });
        QObject::connect(&client, &WebSocketClient::errorOccurred,
                         [this](QAbstractSocket::SocketError error) {
                             add("error " + std::to_string(static_cast<int>(error)));
                         });
    }

    const std::vector<std::string>& events() const { return m_events; }
    bool heard(const std::string& event) const {
        return waitUntil(
            [&] { return std::find(m_events.begin(), m_events.end(), event) != m_events.end(); });
    }

private:
    void add(std::string event) { m_events.push_back(std::move(event)); }

    std::vector<std::string> m_events;
};

std::string errorEvent(QAbstractSocket::SocketError error) {
    return "error " + std::to_string(static_cast<int>(error));
}

TEST(WebSocketClientTest, TextGoesOutAndSplitMessagesComeBackWhole) {
    QtPeer peer;
    WebSocketClient client;
    const Recorder recorder(client);
    client.open(urlOf(peer.port()), clientPatience);
    EXPECT_EQ(client.state(), QAbstractSocket::ConnectingState);
    ASSERT_TRUE(recorder.heard("connected"));
    EXPECT_EQ(client.state(), QAbstractSocket::ConnectedState);

    const QString text = QString(u"카메라 하나 on air; "_qs).repeated(300);
    client.sendTextMessage(text);
    ASSERT_TRUE(recorder.heard("text " + text.toStdString()));

    ASSERT_TRUE(waitUntil([&] { return peer.client() != nullptr; }));
    peer.client()->sendBinaryMessage(QByteArray::fromHex("0102"));
    EXPECT_TRUE(recorder.heard("binary 0102"));
}

TEST(WebSocketClientTest, PingsAreAnsweredAndPongsHeard) {
    QtPeer peer;
    WebSocketClient client;
    const Recorder recorder(client);
    client.open(urlOf(peer.port()), clientPatience);
    ASSERT_TRUE(recorder.heard("connected"));
    ASSERT_TRUE(waitUntil([&] { return peer.client() != nullptr; }));

    QSignalSpy serverPongs(peer.client(), &QWebSocket::pong);
    peer.client()->ping("are you there");
    ASSERT_TRUE(waitUntil([&] { return serverPongs.size() == 1; }));
    EXPECT_EQ(serverPongs.at(0).at(1).toByteArray(), "are you there");

    client.ping("p1");
    EXPECT_TRUE(recorder.heard("pong p1"));
}

TEST(WebSocketClientTest, CloseEndsWithTheClosingHandshake) {
    QtPeer peer;
    WebSocketClient client;
    const Recorder recorder(client);
    client.open(urlOf(peer.port()), clientPatience);
    ASSERT_TRUE(recorder.heard("connected"));
    ASSERT_TRUE(waitUntil([&] { return peer.client() != nullptr; }));
    QSignalSpy serverSide(peer.client(), &QWebSocket::disconnected);

    client.close(close_code::goingAway, u"done for today"_qs);
    EXPECT_EQ(client.state(), QAbstractSocket::ClosingState);
    ASSERT_TRUE(recorder.heard("disconnected"));
    EXPECT_EQ(client.state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(client.closeCode(), close_code::goingAway);
    ASSERT_TRUE(waitUntil([&] { return serverSide.size() == 1; }));
    EXPECT_EQ(peer.client()->closeCode(), QWebSocketProtocol::CloseCodeGoingAway);
    EXPECT_EQ(peer.client()->closeReason(), u"done for today"_qs);
    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"connected", "disconnected"}));
}

TEST(WebSocketClientTest, AServersCloseIsAnsweredAndTheConnectionEnds) {
    RawPeer peer([](const QByteArray& key) {
        return switched(key) +
               serverFrame(Opcode::close, closePayload(4009, u"Authentication failed."_qs));
    });
    WebSocketClient client;
    const Recorder recorder(client);
    client.open(urlOf(peer.port()), clientPatience);
    ASSERT_TRUE(recorder.heard("disconnected"));
    EXPECT_EQ(recorder.events(), (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_EQ(client.closeCode(), 4009);
    EXPECT_EQ(client.closeReason(), u"Authentication failed."_qs);

    ASSERT_TRUE(waitUntil([&] { return peer.clientGone(); }));
    const std::vector<FrameDecoder::Decoded> answer = peer.framesReceived();
    ASSERT_EQ(answer.size(), 1U);
    const auto& close = std::get<FrameDecoder::Message>(answer.front());
    EXPECT_EQ(close.opcode, Opcode::close);
    EXPECT_EQ(readClose(close.payload).code, 4009);
}

TEST(WebSocketClientTest, AMessageRightBehindTheAnswerIsRead) {
    // OBS greets in the same breath as it switches.
    RawPeer peer([](const QByteArray& key) {
        return switched(key) + serverFrame(Opcode::text, "{\"op\":0}") +
               serverFrame(Opcode::ping, "p");
    });
    WebSocketClient client;
    const Recorder recorder(client);
    client.open(urlOf(peer.port()), clientPatience);
    ASSERT_TRUE(recorder.heard("text {\"op\":0}"));
    EXPECT_EQ(recorder.events().front(), "connected");
    // The ping was answered.
    ASSERT_TRUE(waitUntil([&] { return !peer.framesReceived().empty(); }));
    const std::vector<FrameDecoder::Decoded> sent = peer.framesReceived();
    const auto& pong = std::get<FrameDecoder::Message>(sent.front());
    EXPECT_EQ(pong.opcode, Opcode::pong);
    EXPECT_EQ(pong.payload, "p");
}

TEST(WebSocketClientTest, FramesThatBreakTheProtocolCloseWithTheirCode) {
    struct Case {
        const char* name;
        QByteArray frames;
        quint16 closeCode;
    };
    const Case cases[] = {
        {"garbage", QByteArray::fromHex("c1 05 48656c6c6f"), close_code::protocolError},
        {"a masked frame", encodeFrame(Opcode::text, "Hello", randomMaskKey()),
         close_code::protocolError},
        {"an oversized message, of which only the header comes",
         QByteArray::fromHex("81 7f 0000000000100001"), close_code::tooBig},
        {"text that is not UTF-8", QByteArray::fromHex("81 02 c328"), close_code::invalidData},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        RawPeer peer([&](const QByteArray& key) { return switched(key) + each.frames; });
        WebSocketClient client;
        client.setMaxAllowedIncomingMessageSize(1 << 20);
        const Recorder recorder(client);
        client.open(urlOf(peer.port()), clientPatience);
        ASSERT_TRUE(recorder.heard("disconnected"));
        EXPECT_EQ(recorder.events(), (std::vector<std::string>{"connected", "disconnected"}));
        EXPECT_EQ(client.closeCode(), each.closeCode);
        EXPECT_EQ(client.state(), QAbstractSocket::UnconnectedState);

        ASSERT_TRUE(waitUntil([&] { return peer.clientGone(); }));
        const std::vector<FrameDecoder::Decoded> sent = peer.framesReceived();
        ASSERT_EQ(sent.size(), 1U);
        const auto& close = std::get<FrameDecoder::Message>(sent.front());
        EXPECT_EQ(close.opcode, Opcode::close);
        EXPECT_EQ(readClose(close.payload).code, each.closeCode);
    }
}

TEST(WebSocketClientTest, AnOpeningThatFailsSaysWhyAndEnds) {
    struct Case {
        const char* name;
        RawPeer::Script script;
        milliseconds patience;
        QAbstractSocket::SocketError error;
    };
    const Case cases[] = {
        {"never answers", [](const QByteArray&) { return QByteArray(); }, milliseconds(100),
         QAbstractSocket::SocketTimeoutError},
        {"an ordinary page",
         [](const QByteArray&) {
             return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
         },
         clientPatience, QAbstractSocket::ConnectionRefusedError},
        {"a wrong accept",
         [](const QByteArray&) { return handshake::switchingAnswer(handshake::newKey()); },
         clientPatience, QAbstractSocket::ConnectionRefusedError},
        {"an endless header",
         [](const QByteArray&) {
             return "HTTP/1.1 101 Switching Protocols\r\nX-Filler: " +
                    QByteArray(2 * handshake::maxHeaderBlock, 'a');
         },
         clientPatience, QAbstractSocket::ConnectionRefusedError},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        RawPeer peer(each.script);
        WebSocketClient client;
        const Recorder recorder(client);
        client.open(urlOf(peer.port()), each.patience);
        ASSERT_TRUE(recorder.heard("disconnected"));
        EXPECT_EQ(recorder.events(),
                  (std::vector<std::string>{errorEvent(each.error), "disconnected"}));
        EXPECT_EQ(client.error(), each.error);
        EXPECT_FALSE(client.errorString().isEmpty());
        EXPECT_EQ(client.state(), QAbstractSocket::UnconnectedState);
        EXPECT_TRUE(waitUntil([&] { return peer.clientGone(); }));
    }
}

TEST(WebSocketClientTest, NobodyListeningOrAnotherSchemeFails) {
    quint16 closedPort = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        closedPort = server.serverPort();
    }
    struct Case {
        QUrl url;
        QAbstractSocket::SocketError error;
    };
    const Case cases[] = {
        {urlOf(closedPort), QAbstractSocket::ConnectionRefusedError},
        {QUrl(u"wss://127.0.0.1:4455"_qs), QAbstractSocket::UnsupportedSocketOperationError},
        {QUrl(u"http://127.0.0.1:4455"_qs), QAbstractSocket::UnsupportedSocketOperationError},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.url.toString().toStdString());
        WebSocketClient client;
        const Recorder recorder(client);
        client.open(each.url, clientPatience);
        ASSERT_TRUE(recorder.heard("disconnected"));
        EXPECT_EQ(recorder.events(),
                  (std::vector<std::string>{errorEvent(each.error), "disconnected"}));
    }
}

TEST(WebSocketClientTest, AConnectionLostWithoutACloseEndsAbnormally) {
    RawPeer peer([](const QByteArray& key) { return switched(key); });
    WebSocketClient client;
    const Recorder recorder(client);
    client.open(urlOf(peer.port()), clientPatience);
    ASSERT_TRUE(recorder.heard("connected"));
    peer.drop();
    ASSERT_TRUE(recorder.heard("disconnected"));
    EXPECT_EQ(recorder.events().size(), 3U);
    EXPECT_EQ(client.closeCode(), close_code::abnormal);

    // Opened again, the client starts afresh.
    RawPeer again(
        [](const QByteArray& key) { return switched(key) + serverFrame(Opcode::text, "again"); });
    client.open(urlOf(again.port()), clientPatience);
    EXPECT_TRUE(recorder.heard("text again"));
}

}  // namespace
}  // namespace web_socket
