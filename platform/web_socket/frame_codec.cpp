#include "platform/web_socket/frame_codec.h"

#include <algorithm>
#include <utility>

#include <QRandomGenerator>
#include <QtEndian>

namespace web_socket {
namespace {

constexpr quint8 finalBit = 0x80;
constexpr quint8 reservedBits = 0x70;
constexpr quint8 opcodeBits = 0x0F;
constexpr quint8 maskBit = 0x80;
constexpr quint8 lengthBits = 0x7F;
// The seven-bit lengths that say a longer length follows.
constexpr quint8 sixteenBitLength = 126;
constexpr quint8 sixtyFourBitLength = 127;

bool isControl(Opcode opcode) {
    return (static_cast<quint8>(opcode) & 0x08) != 0;
}

bool isKnown(quint8 opcode) {
    switch (static_cast<Opcode>(opcode)) {
        case Opcode::continuation:
        case Opcode::text:
        case Opcode::binary:
        case Opcode::close:
        case Opcode::ping:
        case Opcode::pong:
            return true;
    }
    return false;
}

// The codes a peer may close with: those defined for the protocol that an endpoint sends, and
// the ranges left to libraries and applications (OBS closes with its own, in the 4000s).
bool isSendableCloseCode(quint16 code) {
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) ||
           (code >= 3000 && code <= 4999);
}

// Whether a close frame's payload may be read; the close code to refuse it with otherwise.
std::optional<quint16> checkClose(QByteArrayView payload) {
    if (payload.isEmpty()) {
        return std::nullopt;
    }
    if (payload.size() < 2 || !isSendableCloseCode(qFromBigEndian<quint16>(payload.data()))) {
        return close_code::protocolError;
    }
    if (!isUtf8(payload.sliced(2))) {
        return close_code::invalidData;
    }
    return std::nullopt;
}

void applyMask(char* bytes, qsizetype count, const MaskKey& mask, quint64 offset) {
    for (qsizetype index = 0; index < count; ++index) {
        bytes[index] = static_cast<char>(static_cast<quint8>(bytes[index]) ^
                                         mask[(offset + static_cast<quint64>(index)) % 4]);
    }
}

}  // namespace

MaskKey randomMaskKey() {
    const quint32 random = QRandomGenerator::system()->generate();
    MaskKey mask;
    qToBigEndian(random, mask.data());
    return mask;
}

QByteArray encodeFrame(Opcode opcode, QByteArrayView payload, const std::optional<MaskKey>& mask) {
    const qsizetype size = payload.size();
    const quint8 masked = mask ? maskBit : 0;
    QByteArray frame;
    frame.reserve(14 + size);
    frame.append(static_cast<char>(finalBit | static_cast<quint8>(opcode)));
    if (size < sixteenBitLength) {
        frame.append(static_cast<char>(masked | static_cast<quint8>(size)));
    } else if (size <= 0xFFFF) {
        frame.append(static_cast<char>(masked | sixteenBitLength));
        std::array<char, 2> length{};
        qToBigEndian(static_cast<quint16>(size), length.data());
        frame.append(length.data(), length.size());
    } else {
        frame.append(static_cast<char>(masked | sixtyFourBitLength));
        std::array<char, 8> length{};
        qToBigEndian(static_cast<quint64>(size), length.data());
        frame.append(length.data(), length.size());
    }
    if (!mask) {
        frame.append(payload);
        return frame;
    }
    frame.append(reinterpret_cast<const char*>(mask->data()), static_cast<qsizetype>(mask->size()));
    const qsizetype start = frame.size();
    frame.append(payload);
    applyMask(frame.data() + start, size, *mask, 0);
    return frame;
}

QString refusalReason(quint16 code) {
    switch (code) {
        case close_code::tooBig:
            return u"Message too big"_qs;
        case close_code::invalidData:
            return u"Invalid UTF-8"_qs;
        default:
            return u"Protocol error"_qs;
    }
}

QByteArray closeAnswer(const Close& close) {
    return close.code == close_code::noStatus ? QByteArray() : closePayload(close.code, {});
}

QByteArray closePayload(quint16 code, const QString& reason) {
    QByteArray payload(2, Qt::Uninitialized);
    qToBigEndian(code, payload.data());
    QByteArray text = reason.toUtf8();
    const qsizetype room = maxControlPayload - payload.size();
    if (text.size() > room) {
        // Cut before the character that does not fit whole.
        qsizetype cut = room;
        while (cut > 0 && (static_cast<quint8>(text.at(cut)) & 0xC0) == 0x80) {
            --cut;
        }
        text.truncate(cut);
    }
    payload.append(text);
    return payload;
}

Close readClose(QByteArrayView payload) {
    if (payload.size() < 2) {
        return {};
    }
    return {qFromBigEndian<quint16>(payload.data()), QString::fromUtf8(payload.sliced(2))};
}

FrameDecoder::FrameDecoder(Side sender, qsizetype maxMessageSize)
    : m_sender(sender), m_maxMessageSize(maxMessageSize) {}

std::optional<FrameDecoder::Decoded> FrameDecoder::next(QByteArrayView& bytes) {
    while (!m_refused) {
        if (!m_inPayload && !takeHeader(bytes)) {
            break;
        }
        takePayload(bytes);
        if (m_refused || m_payloadLeft > 0) {
            break;
        }
        m_inPayload = false;
        m_headerSize = 0;
        if (std::optional<Decoded> decoded = finishFrame()) {
            return decoded;
        }
    }
    if (m_refused) {
        return Refusal{*m_refused};
    }
    return std::nullopt;
}

bool FrameDecoder::takeHeader(QByteArrayView& bytes) {
    while (!bytes.isEmpty()) {
        m_header.at(static_cast<std::size_t>(m_headerSize++)) = static_cast<quint8>(bytes.front());
        bytes = bytes.sliced(1);
        if (m_headerSize < 2) {
            continue;
        }
        if (m_headerSize == 2) {
            if (const std::optional<quint16> code = checkStart()) {
                refuse(*code);
                return false;
            }
        }
        const quint8 length = m_header[1] & lengthBits;
        const qsizetype lengthSize = length == sixteenBitLength     ? 2
                                     : length == sixtyFourBitLength ? 8
                                                                    : 0;
        const qsizetype maskSize = (m_header[1] & maskBit) != 0 ? 4 : 0;
        if (m_headerSize == 2 + lengthSize + maskSize) {
            if (const std::optional<quint16> code = checkLength()) {
                refuse(*code);
                return false;
            }
            m_inPayload = true;
            return true;
        }
    }
    return false;
}

std::optional<quint16> FrameDecoder::checkStart() const {
    const quint8 opcode = m_header[0] & opcodeBits;
    const bool masked = (m_header[1] & maskBit) != 0;
    if ((m_header[0] & reservedBits) != 0 || !isKnown(opcode) ||
        masked != (m_sender == Side::client)) {
        return close_code::protocolError;
    }
    if (isControl(static_cast<Opcode>(opcode))) {
        const bool final = (m_header[0] & finalBit) != 0;
        if (!final || (m_header[1] & lengthBits) > maxControlPayload) {
            return close_code::protocolError;
        }
        return std::nullopt;
    }
    // A message's first frame says text or binary, the frames that follow it say continuation.
    const bool continues = static_cast<Opcode>(opcode) == Opcode::continuation;
    if (continues != m_messageOpcode.has_value()) {
        return close_code::protocolError;
    }
    return std::nullopt;
}

std::optional<quint16> FrameDecoder::checkLength() {
    const quint8 shortLength = m_header[1] & lengthBits;
    quint64 length = shortLength;
    if (shortLength == sixteenBitLength) {
        length = qFromBigEndian<quint16>(&m_header[2]);
    } else if (shortLength == sixtyFourBitLength) {
        length = qFromBigEndian<quint64>(&m_header[2]);
        if ((length >> 63) != 0) {
            return close_code::protocolError;
        }
    }
    const auto opcode = static_cast<Opcode>(m_header[0] & opcodeBits);
    if (!isControl(opcode)) {
        if (length > static_cast<quint64>(m_maxMessageSize - m_message.size())) {
            return close_code::tooBig;
        }
        if (opcode != Opcode::continuation) {
            m_messageOpcode = opcode;
            m_text.reset();
        }
    }
    m_payloadLeft = length;
    m_payloadRead = 0;
    return std::nullopt;
}

void FrameDecoder::takePayload(QByteArrayView& bytes) {
    const auto opcode = static_cast<Opcode>(m_header[0] & opcodeBits);
    const auto count =
        static_cast<qsizetype>(std::min(m_payloadLeft, static_cast<quint64>(bytes.size())));
    QByteArray& target = isControl(opcode) ? m_control : m_message;
    const qsizetype start = target.size();
    target.append(bytes.first(count));
    bytes = bytes.sliced(count);
    if ((m_header[1] & maskBit) != 0) {
        MaskKey mask;
        std::copy_n(m_header.begin() + m_headerSize - 4, 4, mask.begin());
        applyMask(target.data() + start, count, mask, m_payloadRead);
    }
    m_payloadRead += static_cast<quint64>(count);
    m_payloadLeft -= static_cast<quint64>(count);
    // A text message is refused at its first byte that is not UTF-8, not only once whole.
    if (!isControl(opcode) && m_messageOpcode == Opcode::text &&
        !m_text.take(QByteArrayView(target).sliced(start))) {
        refuse(close_code::invalidData);
    }
}

std::optional<FrameDecoder::Decoded> FrameDecoder::finishFrame() {
    const auto opcode = static_cast<Opcode>(m_header[0] & opcodeBits);
    if (isControl(opcode)) {
        QByteArray payload = std::exchange(m_control, {});
        if (opcode == Opcode::close) {
            if (const std::optional<quint16> code = checkClose(payload)) {
                return refuse(*code);
            }
        }
        return Message{opcode, std::move(payload)};
    }
    if ((m_header[0] & finalBit) == 0) {
        return std::nullopt;
    }
    if (m_messageOpcode == Opcode::text && !m_text.complete()) {
        return refuse(close_code::invalidData);
    }
    const Opcode messageOpcode = *m_messageOpcode;
    m_messageOpcode.reset();
    return Message{messageOpcode, std::exchange(m_message, {})};
}

FrameDecoder::Refusal FrameDecoder::refuse(quint16 closeCode) {
    m_refused = closeCode;
    m_message.clear();
    m_control.clear();
    return Refusal{closeCode};
}

}  // namespace web_socket
