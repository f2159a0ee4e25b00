#include "platform/web_socket/handshake.h"

#include <string>

#include <gtest/gtest.h>

namespace web_socket::handshake {
namespace {

// The key and accept of the protocol's own example.
const QByteArray exampleKey = "dGhlIHNhbXBsZSBub25jZQ==";
const QByteArray exampleAccept = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=";

QByteArray answerWith(const QByteArray& fields) {
    return "HTTP/1.1 101 Switching Protocols\r\n" + fields + "\r\n";
}

const QByteArray goodFields =
    "Upgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Accept: " +
    exampleAccept + "\r\n";

TEST(HandshakeTest, TheAcceptProvesTheKeyWasRead) {
    EXPECT_EQ(acceptFor(exampleKey), exampleAccept);
    const QByteArray key = newKey();
    EXPECT_EQ(QByteArray::fromBase64(key).size(), 16);
    EXPECT_NE(newKey(), key);
}

TEST(HandshakeTest, TheRequestAsksToUpgradeTheURLsTarget) {
    struct Case {
        const char* url;
        QByteArray requestLine;
        QByteArray host;
    };
    const Case cases[] = {
        {"ws://127.0.0.1:4455", "GET / HTTP/1.1", "127.0.0.1:4455"},
        {"ws://obs.local/tally?scene=a%20b", "GET /tally?scene=a%20b HTTP/1.1", "obs.local"},
        {"ws://[::1]:4455/", "GET / HTTP/1.1", "[::1]:4455"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.url);
        EXPECT_EQ(openingRequest(QUrl(QString::fromLatin1(each.url)), exampleKey),
                  each.requestLine + "\r\nHost: " + each.host +
                      "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " +
                      exampleKey + "\r\nSec-WebSocket-Version: 13\r\n\r\n");
    }
}

TEST(HandshakeTest, OnlyAnAnswerThatSwitchesWithTheRightAcceptOpens) {
    struct Case {
        const char* name;
        QByteArray answer;
        std::optional<AnswerFault> fault;
    };
    const Case cases[] = {
        {"good", answerWith(goodFields), std::nullopt},
        {"tokens in any case, among others",
         answerWith("upgrade: WebSocket\r\nconnection: keep-alive, UPGRADE\r\n"
                    "sec-websocket-accept: " +
                    exampleAccept + "\r\n"),
         std::nullopt},
        {"wrong accept",
         answerWith("Upgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\n"),
         AnswerFault::wrongAccept},
        {"no accept", answerWith("Upgrade: websocket\r\nConnection: Upgrade\r\n"),
         AnswerFault::wrongAccept},
        {"two accepts", answerWith(goodFields + "Sec-WebSocket-Accept: " + exampleAccept + "\r\n"),
         AnswerFault::wrongAccept},
        {"missing upgrade",
         answerWith("Connection: Upgrade\r\nSec-WebSocket-Accept: " + exampleAccept + "\r\n"),
         AnswerFault::noUpgrade},
        {"connection not upgraded",
         answerWith("Upgrade: websocket\r\nConnection: keep-alive\r\nSec-WebSocket-Accept: " +
                    exampleAccept + "\r\n"),
         AnswerFault::noUpgrade},
        {"an ordinary page", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
         AnswerFault::notSwitching},
        {"an older HTTP", "HTTP/1.0 101 Switching Protocols\r\n" + goodFields + "\r\n",
         AnswerFault::notSwitching},
        {"an extension not asked for",
         answerWith(goodFields + "Sec-WebSocket-Extensions: permessage-deflate\r\n"),
         AnswerFault::unasked},
        {"a subprotocol not asked for", answerWith(goodFields + "Sec-WebSocket-Protocol: obs\r\n"),
         AnswerFault::unasked},
        {"lines that end in LF only",
         "HTTP/1.1 101 Switching Protocols\nUpgrade: websocket\r\n\r\n", AnswerFault::unreadable},
        {"a folded line", answerWith(goodFields + " folded\r\n"), AnswerFault::unreadable},
        {"a line without a colon", answerWith(goodFields + "Upgrade\r\n"), AnswerFault::unreadable},
        {"no blank line", "HTTP/1.1 101 Switching Protocols\r\n" + goodFields,
         AnswerFault::unreadable},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(checkAnswer(each.answer, exampleKey), each.fault);
    }
}

TEST(HandshakeTest, TheHeaderBlockEndsAtItsBlankLineWhateverThePieces) {
    const QByteArray answer = answerWith(goodFields);
    const QByteArray frames = "\x81\x05Hello";
    for (const qsizetype piece : {answer.size() + frames.size(), qsizetype{1}, qsizetype{7}}) {
        SCOPED_TRACE(piece);
        const QByteArray bytes = answer + frames;
        HeaderBlockReader reader;
        QByteArray left;
        HeaderBlockReader::Progress progress = HeaderBlockReader::Progress::more;
        for (qsizetype start = 0; start < bytes.size(); start += piece) {
            QByteArrayView rest = QByteArrayView(bytes).sliced(start);
            rest = rest.first(std::min(piece, rest.size()));
            progress = reader.take(rest);
            left += rest.toByteArray();
        }
        EXPECT_EQ(progress, HeaderBlockReader::Progress::whole);
        EXPECT_EQ(reader.block(), answer);
        EXPECT_EQ(left, frames);
    }
}

TEST(HandshakeTest, AHeaderBlockLongerThanTheBoundIsRefused) {
    const QByteArray answer =
        "HTTP/1.1 101 Switching Protocols\r\nX-Filler: " + QByteArray(maxHeaderBlock, 'a');
    HeaderBlockReader reader;
    QByteArrayView rest(answer);
    EXPECT_EQ(reader.take(rest), HeaderBlockReader::Progress::tooLarge);
    EXPECT_EQ(reader.block().size(), maxHeaderBlock);
    EXPECT_FALSE(rest.isEmpty());

    // A block that ends exactly at the bound is whole.
    QByteArray exact = "HTTP/1.1 101 Switching Protocols\r\nX-Filler: ";
    exact += QByteArray(maxHeaderBlock - exact.size() - 4, 'a') + "\r\n\r\n";
    HeaderBlockReader exactReader;
    QByteArrayView exactRest(exact);
    EXPECT_EQ(exactReader.take(exactRest), HeaderBlockReader::Progress::whole);
}

TEST(HandshakeTest, AServerReadsTheRequestAndItsAnswerOpensTheClient) {
    const QByteArray key = newKey();
    const std::optional<OpeningRequest> request =
        readOpeningRequest(openingRequest(QUrl(u"ws://198.18.0.1:8080/tally?x=1"_qs), key));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->target, "/tally?x=1");
    EXPECT_EQ(request->host, "198.18.0.1:8080");
    EXPECT_EQ(request->key, key);
    EXPECT_TRUE(request->origin.isEmpty());
    EXPECT_EQ(checkAnswer(switchingAnswer(request->key), key), std::nullopt);
}

TEST(HandshakeTest, AServerRefusesWhatIsNotAnOpeningRequest) {
    const QByteArray good =
        "GET /tally HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\n"
        "Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
        "Origin: http://h\r\nSec-WebSocket-Key: " +
        exampleKey + "\r\n\r\n";
    const std::optional<OpeningRequest> request = readOpeningRequest(good);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->origin, "http://h");
    struct Case {
        const char* name;
        QByteArray from;
        QByteArray to;
    };
    const Case cases[] = {
        {"POST", "GET ", "POST "},
        {"HTTP/1.0", "HTTP/1.1", "HTTP/1.0"},
        {"no host", "Host: h\r\n", ""},
        {"no upgrade", "Upgrade: websocket\r\n", ""},
        {"no connection upgrade", "Connection: Upgrade", "Connection: close"},
        {"version 8", "Version: 13", "Version: 8"},
        {"a short key", exampleKey, "dGhlIHNhbXBsZQ=="},
        {"a key that is not base64", exampleKey, "not base64 at all!!!!!!!"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_FALSE(readOpeningRequest(QByteArray(good).replace(each.from, each.to)));
    }
}

}  // namespace
}  // namespace web_socket::handshake
