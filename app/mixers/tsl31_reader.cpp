#include "app/mixers/tsl31_reader.h"

#include <cstdint>
#include <string>

#include <QByteArray>

#include "app/mixers/mixer_source.h"

namespace app::mixers {

namespace {

constexpr std::uint8_t headerBit = 0x80;
constexpr int addressCount = 127;
// Bit 7 marks a header byte and bit 6 control data of a later revision; a display message's
// control byte has both clear.
constexpr std::uint8_t reservedControlBits = 0xC0;
constexpr qsizetype labelOffset = 2;

std::uint8_t byteAt(QByteArrayView bytes, qsizetype at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

std::string hexByte(std::uint8_t byte) {
    return "0x" + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper().toStdString();
}

bool printable(std::uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

// Why the 18 bytes are no display message, or nothing.
MixerProblem faultOf(QByteArrayView message) {
    const std::uint8_t header = byteAt(message, 0);
    if ((header & headerBit) == 0 || header - headerBit >= addressCount) {
        return {"text_mixer_err_tsl31_header_1", hexByte(header)};
    }
    const std::string address = std::to_string(header - headerBit);
    if ((byteAt(message, 1) & reservedControlBits) != 0) {
        return {"text_mixer_err_tsl31_control_1", address};
    }
    for (qsizetype at = labelOffset; at < tsl31MessageSize; ++at) {
        if (!printable(byteAt(message, at))) {
            return {"text_mixer_err_tsl31_label_1", address};
        }
    }
    return {};
}

Tsl31Message messageOf(QByteArrayView bytes) {
    const std::uint8_t control = byteAt(bytes, 1);
    Tsl31Message message;
    message.address = byteAt(bytes, 0) - headerBit;
    for (std::size_t tally = 0; tally < message.tally.size(); ++tally) {
        message.tally[tally] = (control & (1U << tally)) != 0;
    }
    message.brightness = (control >> 4) & 0x03;
    message.label = boundedTitle(QString::fromLatin1(bytes.sliced(labelOffset)));
    return message;
}

}  // namespace

Tsl31Read readTsl31(QByteArrayView datagram) {
    Tsl31Read read;
    if (datagram.size() > maxTsl31Datagram) {
        read.problem = {"text_mixer_err_tsl_oversized_1", std::to_string(maxTsl31Datagram)};
        return read;
    }
    qsizetype at = 0;
    for (; at + tsl31MessageSize <= datagram.size(); at += tsl31MessageSize) {
        const QByteArrayView bytes = datagram.sliced(at, tsl31MessageSize);
        read.problem = faultOf(bytes);
        if (!read.problem.empty()) {
            return read;
        }
        read.messages.push_back(messageOf(bytes));
    }
    if (at != datagram.size() || datagram.isEmpty()) {
        read.problem = {"text_mixer_err_tsl31_length_1", std::to_string(datagram.size())};
    }
    return read;
}

}  // namespace app::mixers
