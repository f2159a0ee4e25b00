#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/web_socket/frame_codec.h"

// Any bytes a peer sends on a WebSocket, after the handshake. The first byte chooses which side
// sends (bit 0) and the size of the pieces the rest arrives in (the other bits). Read in those
// pieces, the frames must read as they do read whole; no message may exceed its bound; text must
// be UTF-8 as Qt reads it; and a message written again by its side must read back the same.
namespace {

using web_socket::FrameDecoder;

constexpr qsizetype maxMessageSize = 4096;

std::vector<FrameDecoder::Decoded> decodeInPieces(web_socket::Side sender, const QByteArray& bytes,
                                                  qsizetype piece) {
    FrameDecoder decoder(sender, maxMessageSize);
    std::vector<FrameDecoder::Decoded> decoded;
    for (qsizetype start = 0; start < bytes.size(); start += piece) {
        QByteArrayView rest = QByteArrayView(bytes).sliced(start);
        rest = rest.first(std::min(piece, rest.size()));
        while (std::optional<FrameDecoder::Decoded> next = decoder.next(rest)) {
            decoded.push_back(std::move(*next));
            if (std::holds_alternative<FrameDecoder::Refusal>(decoded.back())) {
                return decoded;
            }
        }
    }
    return decoded;
}

bool same(const FrameDecoder::Decoded& left, const FrameDecoder::Decoded& right) {
    if (left.index() != right.index()) {
        return false;
    }
    if (const auto* refusal = std::get_if<FrameDecoder::Refusal>(&left)) {
        return refusal->closeCode == std::get<FrameDecoder::Refusal>(right).closeCode;
    }
    const auto& message = std::get<FrameDecoder::Message>(left);
    const auto& other = std::get<FrameDecoder::Message>(right);
    return message.opcode == other.opcode && message.payload == other.payload;
}

void check(web_socket::Side sender, const FrameDecoder::Message& message) {
    const bool control = (static_cast<quint8>(message.opcode) & 0x08) != 0;
    if (message.payload.size() > (control ? web_socket::maxControlPayload : maxMessageSize)) {
        __builtin_trap();
    }
    if (message.opcode == web_socket::Opcode::text &&
        QString::fromUtf8(message.payload).toUtf8() != message.payload) {
        __builtin_trap();
    }
    const QByteArray again = web_socket::encodeFrame(
        message.opcode, message.payload,
        sender == web_socket::Side::client ? std::optional(web_socket::randomMaskKey())
                                           : std::nullopt);
    const std::vector<FrameDecoder::Decoded> read = decodeInPieces(sender, again, again.size());
    if (read.size() != 1 || !same(read.front(), message)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto sender = (data[0] & 1) != 0 ? web_socket::Side::client : web_socket::Side::server;
    const qsizetype piece = (data[0] >> 1) + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const std::vector<FrameDecoder::Decoded> whole =
        decodeInPieces(sender, bytes, std::max<qsizetype>(bytes.size(), 1));
    const std::vector<FrameDecoder::Decoded> pieces = decodeInPieces(sender, bytes, piece);
    if (whole.size() != pieces.size()) {
        __builtin_trap();
    }
    for (std::size_t index = 0; index < whole.size(); ++index) {
        if (!same(whole[index], pieces[index])) {
            __builtin_trap();
        }
        if (const auto* message = std::get_if<FrameDecoder::Message>(&whole[index])) {
            check(sender, *message);
        }
    }
    return 0;
}
