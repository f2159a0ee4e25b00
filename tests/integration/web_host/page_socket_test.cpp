#include <optional>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/web_socket/frame_codec.h"
#include "platform/web_socket/handshake.h"
#include "tests/integration/web_host/web_host_fixture.h"

namespace app::web::testing_web {
namespace {

using nlohmann::json;
using web_socket::FrameDecoder;
using web_socket::Opcode;

QByteArray upgradeRequest(quint16 port, const QByteArray& origin = {}) {
    QByteArray request = "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " +
                         web_socket::handshake::newKey() + "\r\nSec-WebSocket-Version: 13\r\n";
    if (!origin.isEmpty()) {
        request += "Origin: " + origin + "\r\n";
    }
    return request + "\r\n";
}

// The frames the host sent after its 101 answer.
std::vector<FrameDecoder::Message> framesAfterHead(const QByteArray& received) {
    const qsizetype start = received.indexOf("\r\n\r\n");
    if (start < 0) {
        return {};
    }
    QByteArrayView rest = QByteArrayView(received).sliced(start + 4);
    FrameDecoder decoder(web_socket::Side::server, 1 << 20);
    std::vector<FrameDecoder::Message> frames;
    while (std::optional<FrameDecoder::Decoded> decoded = decoder.next(rest)) {
        if (const auto* message = std::get_if<FrameDecoder::Message>(&*decoded)) {
            frames.push_back(*message);
        } else {
            ADD_FAILURE() << "the host's frames are refused";
            break;
        }
    }
    return frames;
}

// A light in the server's default colours.
json light(const std::string& id, const std::string& nickname, const std::string& state) {
    return {{"id", id},
            {"nickname", nickname},
            {"state", state},
            {"preview", "#ffeb3b"},
            {"live", "#4caf50"}};
}

json changes(const json& lights, const json& gone) {
    return {{"type", "changes"}, {"lights", lights}, {"gone", gone}};
}

TEST_F(WebHostFixture, APageHearsTheSnapshotThenEachTurnsChangesThenTheLightsGoing) {
    connect("A1");
    connect("B2");
    PageClient page(port());
    ASSERT_TRUE(page.heard(1));
    EXPECT_EQ(page.messages.at(0),
              (json{{"type", "snapshot"},
                    {"lights", {light("A1", "0", "inactive"), light("B2", "1", "inactive")}}}));

    // One turn of the loop, one message, each light as it is at its end. Markup in a nickname is
    // only text to the pages: it travels as a JSON string.
    registry().setNickname("A1", "<img src=x onerror=\"alert(1)\">");
    registry().setPreview("A1", true);
    registry().setLive("B2", true);
    ASSERT_TRUE(page.heard(2));
    EXPECT_EQ(page.messages.at(1),
              changes({light("A1", "<img src=x onerror=\"alert(1)\">", "preview"),
                       light("B2", "1", "live")},
                      json::array()));

    // A light that changes and goes in the same turn is only gone; the lights in the order they
    // first changed.
    registry().setPreview("A1", false);
    registry().setDisconnected("B2");
    registry().removeTallyLight("A1");
    ASSERT_TRUE(page.heard(3));
    EXPECT_EQ(page.messages.at(2), changes(json::array(), {"A1", "B2"}));

    // Lights the pages were never shown are never said to go.
    registry().setDisconnected("B2");
    connect("C3");
    ASSERT_TRUE(page.heard(4));
    EXPECT_EQ(page.messages.at(3),
              changes(json::array({light("C3", "1", "inactive")}), json::array()));
    EXPECT_EQ(page.messages.size(), 4U);
}

TEST_F(WebHostFixture, EveryPageHearsAChange) {
    connect("A1");
    PageClient first(port());
    PageClient second(port());
    ASSERT_TRUE(first.heard(1));
    ASSERT_TRUE(second.heard(1));

    registry().setLive("A1", true);

    ASSERT_TRUE(first.heard(2));
    ASSERT_TRUE(second.heard(2));
    EXPECT_EQ(first.messages.at(1), second.messages.at(1));
    EXPECT_EQ(first.messages.at(1).at("lights").at(0).at("state"), "live");
}

TEST_F(WebHostFixture, APageBeyondTheLimitIsRefusedBeforeItsUpgrade) {
    startHost(1);
    PageClient admitted(port());
    ASSERT_TRUE(admitted.heard(1));

    RawPeer refused(port());
    EXPECT_TRUE(refused.exchange(upgradeRequest(port())).startsWith("HTTP/1.1 503 "));
    EXPECT_EQ(admitted.client.state(), QAbstractSocket::ConnectedState);
}

TEST_F(WebHostFixture, APageOfAnotherSiteIsRefused) {
    RawPeer peer(port());
    EXPECT_TRUE(
        peer.exchange(upgradeRequest(port(), "http://evil.example")).startsWith("HTTP/1.1 403 "));
}

TEST_F(WebHostFixture, APageThatSendsAMessageIsClosedAsBreakingThePolicy) {
    PageClient page(port());
    ASSERT_TRUE(page.heard(1));

    page.client.sendTextMessage(QStringLiteral("make A1 live"));

    ASSERT_TRUE(
        waitUntil([&] { return page.client.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(page.client.closeCode(), web_socket::close_code::policyViolation);
    EXPECT_TRUE(waitUntil([&] { return host->pageSocketCount() == 0; }));
}

TEST_F(WebHostFixture, AnUnmaskedFrameIsRefused) {
    RawPeer peer(port());
    peer.socket.write(upgradeRequest(port()));
    ASSERT_TRUE(waitUntil([&] { return framesAfterHead(peer.received).size() == 1; }));

    peer.socket.write(web_socket::encodeFrame(Opcode::text, "hello", std::nullopt));

    ASSERT_TRUE(waitUntil([&] { return peer.isClosed(); }));
    EXPECT_TRUE(peer.received.startsWith("HTTP/1.1 101 "));
    const std::vector<FrameDecoder::Message> frames = framesAfterHead(peer.received);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames.at(1).opcode, Opcode::close);
    EXPECT_EQ(web_socket::readClose(frames.at(1).payload).code,
              web_socket::close_code::protocolError);
}

TEST_F(WebHostFixture, APageThatDoesNotAnswerThePingIsClosed) {
    startHost(64, Timings{.pagePingInterval = std::chrono::milliseconds(50)});
    RawPeer silent(port());
    silent.socket.write(upgradeRequest(port()));

    ASSERT_TRUE(waitUntil([&] { return silent.isClosed(); }));
    const std::vector<FrameDecoder::Message> frames = framesAfterHead(silent.received);
    ASSERT_GE(frames.size(), 2U);
    EXPECT_EQ(frames.at(1).opcode, Opcode::ping);
    EXPECT_EQ(host->pageSocketCount(), 0U);
}

}  // namespace
}  // namespace app::web::testing_web
