#pragma once

#include <array>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "platform/web_socket/utf8_check.h"

// The frames of the WebSocket protocol (RFC 6455), written and read without a socket, for the
// client that follows a mixer and for a server alike.
namespace web_socket {

enum class Opcode : quint8 {
    continuation = 0x0,
    text = 0x1,
    binary = 0x2,
    close = 0x8,
    ping = 0x9,
    pong = 0xA,
};

// Which end sends the frames: a client masks every frame it sends, a server none.
enum class Side { client, server };

// The status codes of a close frame that this side sends or reads by name.
namespace close_code {
inline constexpr quint16 normal = 1000;
inline constexpr quint16 goingAway = 1001;
inline constexpr quint16 protocolError = 1002;
// Never sent: the code read from a close frame that carries none.
inline constexpr quint16 noStatus = 1005;
// Never sent: the code of a connection that ended without a close frame.
inline constexpr quint16 abnormal = 1006;
inline constexpr quint16 invalidData = 1007;
inline constexpr quint16 policyViolation = 1008;
inline constexpr quint16 tooBig = 1009;
}  // namespace close_code

// A control frame's payload is at most this long, and is never split.
inline constexpr qsizetype maxControlPayload = 125;

using MaskKey = std::array<quint8, 4>;
// A key a peer cannot foresee, as a client must use for each frame it sends.
MaskKey randomMaskKey();

// One whole frame (final, not split); masked with the key when given, as a client sends it. A
// control frame's payload must be at most maxControlPayload long.
QByteArray encodeFrame(Opcode opcode, QByteArrayView payload, const std::optional<MaskKey>& mask);

// A close frame's payload: the code and as much of the reason as fits whole characters in a
// control frame.
QByteArray closePayload(quint16 code, const QString& reason);
struct Close {
    quint16 code = close_code::noStatus;
    QString reason;
};
// What a close frame the decoder gave says.
Close readClose(QByteArrayView payload);
// The reason sent along with a refusal of the decoder's.
QString refusalReason(quint16 code);
// The close frame's payload that answers a peer's close: its own code, as the closing handshake
// asks, or none when it gave none.
QByteArray closeAnswer(const Close& close);

// Reads the frames one side sends, from bytes that arrive in pieces, and gives whole messages
// (the pieces of a split one joined) and control frames. It keeps no more than the message being
// read, at most maxMessageSize bytes: a frame that would make the message larger is refused as
// soon as its length is read, before any of it is kept. Once it refused, it refuses everything.
class FrameDecoder final {
public:
    // A text or binary message, or a close, ping or pong frame, with its payload unmasked.
    struct Message {
        Opcode opcode;
        QByteArray payload;
    };
    // The frames break the protocol; the connection ends with a close frame of this code.
    struct Refusal {
        quint16 closeCode;
    };
    using Decoded = std::variant<Message, Refusal>;

    FrameDecoder(Side sender, qsizetype maxMessageSize);

    // Reads from the front of bytes until a message or a control frame is whole, or the frames are
    // refused, or the bytes run out (nothing then); bytes keeps what was not read yet.
    std::optional<Decoded> next(QByteArrayView& bytes);

private:
    // Whether the frame's header is whole; refuses what a header alone shows to be wrong.
    bool takeHeader(QByteArrayView& bytes);
    std::optional<quint16> checkStart() const;
    std::optional<quint16> checkLength();
    void takePayload(QByteArrayView& bytes);
    std::optional<Decoded> finishFrame();
    Refusal refuse(quint16 closeCode);

    Side m_sender;
    qsizetype m_maxMessageSize;
    // The frame being read: its header as far as it came, then what is left of its payload.
    std::array<quint8, 14> m_header{};
    qsizetype m_headerSize = 0;
    bool m_inPayload = false;
    quint64 m_payloadLeft = 0;
    quint64 m_payloadRead = 0;
    // The control frame being read, or the message being joined from its frames.
    QByteArray m_control;
    QByteArray m_message;
    std::optional<Opcode> m_messageOpcode;
    Utf8Check m_text;
    std::optional<quint16> m_refused;
};

}  // namespace web_socket
