#include "platform/web_socket/frame_codec.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace web_socket {
namespace {

// Bytes written as hex, spaces between them for the eye.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

constexpr MaskKey exampleMask = {0x37, 0xfa, 0x21, 0x3d};

// What the decoder gives, one line each: "text Hello", "ping ", "close 03e8627965" (payloads
// other than text in hex), "refused 1002". Fed in pieces of the given size; it stops at a refusal.
std::vector<std::string> decode(Side sender, qsizetype maxMessageSize, const QByteArray& bytes,
                                qsizetype piece) {
    FrameDecoder decoder(sender, maxMessageSize);
    std::vector<std::string> lines;
    for (qsizetype start = 0; start < bytes.size(); start += piece) {
        QByteArrayView rest = QByteArrayView(bytes).sliced(start);
        rest = rest.first(std::min(piece, rest.size()));
        while (const std::optional<FrameDecoder::Decoded> decoded = decoder.next(rest)) {
            if (const auto* refusal = std::get_if<FrameDecoder::Refusal>(&*decoded)) {
                lines.push_back("refused " + std::to_string(refusal->closeCode));
                return lines;
            }
            const auto& message = std::get<FrameDecoder::Message>(*decoded);
            const bool text = message.opcode == Opcode::text;
            const char* name = text                               ? "text "
                               : message.opcode == Opcode::binary ? "binary "
                               : message.opcode == Opcode::close  ? "close "
                               : message.opcode == Opcode::ping   ? "ping "
                                                                  : "pong ";
            lines.push_back(name +
                            (text ? message.payload : message.payload.toHex()).toStdString());
        }
        EXPECT_TRUE(rest.isEmpty());
    }
    return lines;
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    std::vector<std::string> expected;
    Side sender = Side::server;
    qsizetype maxMessageSize = 1 << 20;
};

// Whatever the pieces the bytes come in, down to one byte at a time, the decoder reads the same.
void expectDecoded(const DecodeCase& each) {
    for (const qsizetype piece : {each.bytes.size(), qsizetype{1}, qsizetype{3}}) {
        SCOPED_TRACE(std::string(each.name) + ", pieces of " + std::to_string(piece));
        EXPECT_EQ(
            decode(each.sender, each.maxMessageSize, each.bytes, std::max<qsizetype>(piece, 1)),
            each.expected);
    }
}

TEST(FrameCodecTest, EncodesFramesAsTheProtocolWritesThem) {
    struct Case {
        const char* name;
        Opcode opcode;
        QByteArray payload;
        std::optional<MaskKey> mask;
        QByteArray header;
        // The payload as it goes out: masked when a mask is given.
        QByteArray body;
    };
    const QByteArray xs(256, 'x');
    const Case cases[] = {
        {"text from a server", Opcode::text, "Hello", std::nullopt, hex("81 05"), "Hello"},
        {"text from a client", Opcode::text, "Hello", exampleMask, hex("81 85 37fa213d"),
         hex("7f9f4d5158")},
        {"ping", Opcode::ping, "Hello", std::nullopt, hex("89 05"), "Hello"},
        {"masked pong", Opcode::pong, "Hello", exampleMask, hex("8a 85 37fa213d"),
         hex("7f9f4d5158")},
        {"close", Opcode::close, closePayload(close_code::normal, {}), std::nullopt, hex("88 02"),
         hex("03e8")},
        {"empty binary", Opcode::binary, {}, std::nullopt, hex("82 00"), {}},
        {"longest 7-bit length", Opcode::binary, xs.first(125), std::nullopt, hex("82 7d"),
         xs.first(125)},
        {"shortest 16-bit length", Opcode::binary, xs.first(126), std::nullopt, hex("82 7e 007e"),
         xs.first(126)},
        {"masked 16-bit length", Opcode::binary, xs, exampleMask, hex("82 fe 0100 37fa213d"),
         hex("4f825945").repeated(64)},
        {"longest 16-bit length", Opcode::binary, QByteArray(65535, 'x'), std::nullopt,
         hex("82 7e ffff"), QByteArray(65535, 'x')},
        {"64-bit length", Opcode::binary, QByteArray(65536, 'x'), std::nullopt,
         hex("82 7f 0000000000010000"), QByteArray(65536, 'x')},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(encodeFrame(each.opcode, each.payload, each.mask).toHex(' '),
                  (each.header + each.body).toHex(' '));
    }
}

TEST(FrameCodecTest, ReadsWholeAndSplitMessagesAndControlFrames) {
    const QByteArray big(70'000, 'b');
    const DecodeCase cases[] = {
        {"text", hex("81 05 48656c6c6f"), {"text Hello"}},
        {"empty text", hex("81 00"), {"text "}},
        {"masked text to a server", hex("81 85 37fa213d 7f9f4d5158"), {"text Hello"}, Side::client},
        {"text in two frames", hex("01 03 48656c 80 02 6c6f"), {"text Hello"}},
        {"text in three frames, one empty", hex("01 03 48656c 00 00 80 02 6c6f"), {"text Hello"}},
        {"a ping between the frames of a message",
         hex("01 03 48656c 89 02 7069 80 02 6c6f"),
         {"ping 7069", "text Hello"}},
        {"a character split between frames", hex("01 01 e2 80 02 82ac"), {"text \xe2\x82\xac"}},
        {"16-bit length",
         hex("82 7e 0100") + QByteArray(256, 'a'),
         {"binary " + QByteArray(256, 'a').toHex().toStdString()}},
        {"64-bit length",
         hex("82 7f 0000000000011170") + big,
         {"binary " + big.toHex().toStdString()}},
        {"pong", hex("8a 00"), {"pong "}},
        {"close with a code and a reason", hex("88 05 03e8 627965"), {"close 03e8627965"}},
        {"close without a code", hex("88 00"), {"close "}},
        {"close with OBS's own code", hex("88 02 0fa9"), {"close 0fa9"}},
        {"a message exactly as large as allowed",
         hex("82 04 01020304"),
         {"binary 01020304"},
         Side::server,
         4},
        {"two messages", hex("81 01 61 81 01 62"), {"text a", "text b"}},
    };
    for (const DecodeCase& each : cases) {
        expectDecoded(each);
    }
}

TEST(FrameCodecTest, RefusesWhatBreaksTheProtocolWithItsCloseCode) {
    const DecodeCase cases[] = {
        {"first reserved bit", hex("c1 01 61"), {"refused 1002"}},
        {"second reserved bit", hex("a1 01 61"), {"refused 1002"}},
        {"third reserved bit", hex("91 01 61"), {"refused 1002"}},
        {"unknown data opcode", hex("83 00"), {"refused 1002"}},
        {"unknown control opcode", hex("8b 00"), {"refused 1002"}},
        {"a masked frame to a client", hex("81 85 37fa213d 7f9f4d5158"), {"refused 1002"}},
        {"an unmasked frame to a server", hex("81 05 48656c6c6f"), {"refused 1002"}, Side::client},
        {"a split control frame", hex("09 00 80 00"), {"refused 1002"}},
        {"a long control frame", hex("89 7e 007e") + QByteArray(126, 'p'), {"refused 1002"}},
        {"a continuation of nothing", hex("80 02 6c6f"), {"refused 1002"}},
        {"a new message inside another", hex("01 03 48656c 81 02 6c6f"), {"refused 1002"}},
        {"a 64-bit length with its top bit set", hex("82 7f 8000000000000000"), {"refused 1002"}},
        {"a frame larger than allowed, refused from its header",
         hex("82 05"),
         {"refused 1009"},
         Side::server,
         4},
        {"a huge 64-bit length", hex("82 7f 0000010000000000"), {"refused 1009"}},
        {"a message larger than allowed in its frames",
         hex("02 03 010203 80 02 0405"),
         {"refused 1009"},
         Side::server,
         4},
        {"text that is not UTF-8", hex("81 02 c328"), {"refused 1007"}},
        {"an overlong form", hex("81 02 c080"), {"refused 1007"}},
        {"a surrogate", hex("81 03 eda080"), {"refused 1007"}},
        {"beyond U+10FFFF", hex("81 04 f4908080"), {"refused 1007"}},
        {"text that ends inside a character", hex("81 01 e2"), {"refused 1007"}},
        {"a close frame of one byte", hex("88 01 03"), {"refused 1002"}},
        {"close code 1005, never sent", hex("88 02 03ed"), {"refused 1002"}},
        {"close code 999", hex("88 02 03e7"), {"refused 1002"}},
        {"close code 5000", hex("88 02 1388"), {"refused 1002"}},
        {"a close reason that is not UTF-8", hex("88 03 03e8 ff"), {"refused 1007"}},
    };
    for (const DecodeCase& each : cases) {
        expectDecoded(each);
    }
}

TEST(FrameCodecTest, StaysRefusedAndReadsNothingMore) {
    FrameDecoder decoder(Side::server, 1 << 20);
    const QByteArray bytes = hex("c1 01 61 81 01 62");
    QByteArrayView rest(bytes);
    const std::optional<FrameDecoder::Decoded> first = decoder.next(rest);
    ASSERT_TRUE(first && std::holds_alternative<FrameDecoder::Refusal>(*first));
    // The length byte refused the frame: its payload and the next frame stay unread.
    EXPECT_EQ(rest.size(), 4);
    const std::optional<FrameDecoder::Decoded> second = decoder.next(rest);
    ASSERT_TRUE(second && std::holds_alternative<FrameDecoder::Refusal>(*second));
    EXPECT_EQ(std::get<FrameDecoder::Refusal>(*second).closeCode, close_code::protocolError);
}

TEST(FrameCodecTest, WhatOneSideEncodesTheOtherReads) {
    for (const Side sender : {Side::client, Side::server}) {
        for (const qsizetype size : {0, 1, 125, 126, 65535, 65536, 200'000}) {
            SCOPED_TRACE(std::to_string(size) + (sender == Side::client ? " from a client" : ""));
            QByteArray payload(size, Qt::Uninitialized);
            for (qsizetype index = 0; index < size; ++index) {
                payload[index] = static_cast<char>(index * 7);
            }
            const QByteArray frame =
                encodeFrame(Opcode::binary, payload,
                            sender == Side::client ? std::optional(randomMaskKey()) : std::nullopt);
            FrameDecoder decoder(sender, 1 << 20);
            QByteArrayView rest(frame);
            const std::optional<FrameDecoder::Decoded> decoded = decoder.next(rest);
            ASSERT_TRUE(decoded && std::holds_alternative<FrameDecoder::Message>(*decoded));
            EXPECT_EQ(std::get<FrameDecoder::Message>(*decoded).payload, payload);
            EXPECT_TRUE(rest.isEmpty());
        }
    }
}

TEST(FrameCodecTest, ACloseReasonIsCutToWholeCharactersThatFitAControlFrame) {
    const QString reason(100, u'\u00e9');
    const QByteArray payload = closePayload(4009, reason);
    EXPECT_EQ(payload.size(), 2 + 122);
    EXPECT_TRUE(isUtf8(payload.sliced(2)));
    const Close close = readClose(payload);
    EXPECT_EQ(close.code, 4009);
    EXPECT_EQ(close.reason, QString(61, u'\u00e9'));

    EXPECT_EQ(readClose({}).code, close_code::noStatus);
    EXPECT_EQ(closePayload(close_code::normal, u"bye"_qs), hex("03e8 627965"));
}

}  // namespace
}  // namespace web_socket
