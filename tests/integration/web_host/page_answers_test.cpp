#include <memory>
#include <string>
#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>

#include "tests/integration/web_host/web_host_fixture.h"

namespace app::web::testing_web {
namespace {

struct AnswerCase {
    const char* name;
    QByteArray request;
    QByteArray status;
    // Found in the answer's headers or body; empty when nothing is looked for.
    QByteArray holds;
};

void PrintTo(const AnswerCase& answerCase, std::ostream* out) {
    *out << answerCase.name;
}

QByteArray get(const QByteArray& target, const QByteArray& method = "GET") {
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

class PageAnswers : public WebHostFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PageAnswers, AnswerWithTheStatusAndTheHeadersOfEveryAnswer) {
    RawPeer peer(port());
    const QByteArray answer = peer.exchange(GetParam().request);

    EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + GetParam().status + ' '))
        << answer.left(80).toStdString();
    EXPECT_TRUE(answer.contains(
        "\r\nContent-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
        "connect-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'; "
        "frame-ancestors 'none'\r\n"));
    EXPECT_TRUE(answer.contains("\r\nX-Content-Type-Options: nosniff\r\n"));
    EXPECT_TRUE(answer.contains("\r\nReferrer-Policy: no-referrer\r\n"));
    EXPECT_TRUE(answer.contains("\r\nCache-Control: no-store\r\n"));
    EXPECT_TRUE(answer.contains(GetParam().holds)) << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PageAnswers,
    ::testing::Values(
        AnswerCase{"overview", get("/"), "200", "<main id=\"lights\">"},
        AnswerCase{"lightPage", get("/light/A1"), "200", "<div id=\"nickname\">"},
        AnswerCase{"lightPageOfAnEncodedId", get("/light/%EC%B9%B4%EB%A9%94%EB%9D%BC%201"), "200",
                   "<div id=\"nickname\">"},
        AnswerCase{"style", get("/tally.css"), "200", "Content-Type: text/css"},
        AnswerCase{"script", get("/tally.js"), "200", "Content-Type: text/javascript"},
        AnswerCase{"queryIgnored", get("/tally.js?v=2"), "200", "textContent"},
        AnswerCase{"post", get("/", "POST"), "405", "Allow: GET, HEAD"},
        AnswerCase{"delete", get("/tally.js", "DELETE"), "405", ""},
        AnswerCase{"unknown", get("/index.html"), "404", ""},
        AnswerCase{"dotDot", get("/../tally.css"), "404", ""},
        AnswerCase{"encodedDotDot", get("/%2e%2e/tally.css"), "404", ""},
        AnswerCase{"dotDotUnderLight", get("/light/../tally.css"), "404", ""},
        AnswerCase{"encodedSlashInId", get("/light/..%2ftally.css"), "404", ""},
        AnswerCase{"idTooLong", get("/light/" + QByteArray(65, 'a')), "404", ""},
        AnswerCase{"idNotUtf8", get("/light/%ff"), "404", ""},
        AnswerCase{"noId", get("/light/"), "404", ""},
        AnswerCase{"socketWithoutUpgrade", get("/ws"), "400", ""},
        AnswerCase{"notHttp", "HELLO\r\n\r\n", "400", ""},
        AnswerCase{
            "headTooLarge",
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + QByteArray(9000, 'x') + "\r\n\r\n",
            "431", ""}),
    [](const ::testing::TestParamInfo<AnswerCase>& each) { return std::string(each.param.name); });

TEST_F(WebHostFixture, HeadGivesTheLengthWithoutTheBody) {
    RawPeer getPeer(port());
    const QByteArray whole = getPeer.exchange(get("/tally.css"));
    RawPeer headPeer(port());
    const QByteArray headOnly = headPeer.exchange(get("/tally.css", "HEAD"));

    const qsizetype bodyStart = whole.indexOf("\r\n\r\n") + 4;
    EXPECT_EQ(headOnly, whole.first(bodyStart));
    EXPECT_GT(whole.size(), bodyStart);
}

TEST_F(WebHostFixture, TheHeadMustComeWithinTheIdleTime) {
    startHost(64, Timings{.pageIdleTimeout = std::chrono::milliseconds(100)});
    RawPeer peer(port());
    peer.socket.write("GET / HTTP/1.1\r\n");

    EXPECT_TRUE(waitUntil([&] { return peer.isClosed(); }));
    EXPECT_TRUE(peer.received.isEmpty());
}

// Pages that all come back at once, after the room for waiting requests is full of connections
// that say nothing: the next one is answered once a silent one has timed out, not dropped.
TEST_F(WebHostFixture, ARequestBeyondTheRoomWaitsForItInsteadOfBeingDropped) {
    startHost(64, Timings{.pageIdleTimeout = std::chrono::seconds(2)});
    std::vector<std::unique_ptr<RawPeer>> silent;
    // In groups that the listening queue holds, so that none waits for a second try of its SYN.
    while (silent.size() < WebHost::maxPendingRequests) {
        for (int index = 0; index < 32; ++index) {
            silent.push_back(std::make_unique<RawPeer>(port()));
        }
        ASSERT_TRUE(waitUntil([&] { return host->waitingRequestCount() == silent.size(); }));
    }

    RawPeer late(port());
    const QByteArray answer = late.exchange("GET /tally.css HTTP/1.1\r\nHost: x\r\n\r\n");

    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << answer.left(40).toStdString();
}

TEST_F(WebHostFixture, StopsListeningWhenStopped) {
    const quint16 wasPort = port();
    host->stop();
    RawPeer peer(wasPort);

    EXPECT_TRUE(waitUntil([&] { return peer.isClosed(); }));
    EXPECT_TRUE(peer.received.isEmpty());
}

}  // namespace
}  // namespace app::web::testing_web
