#include "app/mixers/tsl5_reader.h"

#include <string>

#include <QStringDecoder>

#include "app/mixers/mixer_source.h"

namespace app::mixers {

namespace {

// PBC, VER, FLAGS, SCREEN.
constexpr qsizetype headerSize = 6;
// INDEX, CONTROL, LENGTH.
constexpr qsizetype displayHeaderSize = 6;
constexpr std::uint8_t unicodeTextFlag = 0x01;
constexpr std::uint8_t screenControlFlag = 0x02;
constexpr std::uint16_t controlDataBit = 0x8000;

std::uint16_t le16(QByteArrayView bytes, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

TslColor colorAt(std::uint16_t control, int shift) {
    return static_cast<TslColor>((control >> shift) & 0x03);
}

QString textOf(QByteArrayView bytes, bool unicode) {
    if (!unicode) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder decoder(QStringDecoder::Utf16LE);
    return decoder.decode(bytes);
}

struct DisplayRead {
    Tsl5Display display;
    qsizetype size = 0;
};

// The display message at the start of the bytes, or none when it runs past their end or its
// Unicode text ends in half a character.
std::optional<DisplayRead> displayAt(QByteArrayView bytes, bool unicodeText) {
    if (bytes.size() < displayHeaderSize) {
        return std::nullopt;
    }
    const std::uint16_t control = le16(bytes, 2);
    const qsizetype length = le16(bytes, 4);
    const bool controlData = (control & controlDataBit) != 0;
    const bool unicode = unicodeText && !controlData;
    if (length > bytes.size() - displayHeaderSize || (unicode && length % 2 != 0)) {
        return std::nullopt;
    }
    DisplayRead read{
        .display = {.index = le16(bytes, 0),
                    .rightHand = colorAt(control, 0),
                    .text = colorAt(control, 2),
                    .leftHand = colorAt(control, 4),
                    .brightness = (control >> 6) & 0x03,
                    .label = std::nullopt},
        .size = displayHeaderSize + length,
    };
    if (!controlData) {
        read.display.label = boundedTitle(textOf(bytes.sliced(displayHeaderSize, length), unicode));
    }
    return read;
}

}  // namespace

Tsl5Read readTsl5(QByteArrayView bytes) {
    const std::string size = std::to_string(bytes.size());
    if (bytes.size() > maxTsl5Packet) {
        return {{}, {"text_mixer_err_tsl_oversized_1", std::to_string(maxTsl5Packet)}};
    }
    if (bytes.size() < headerSize) {
        return {{}, {"text_mixer_err_tsl5_truncated_1", size}};
    }
    if (le16(bytes, 0) != bytes.size() - 2) {
        return {{}, {"text_mixer_err_tsl5_byte_count_1", size}};
    }
    const auto version = static_cast<std::uint8_t>(bytes[2]);
    if (version != 0) {
        return {{}, {"text_mixer_err_tsl5_version_1", std::to_string(version)}};
    }
    const auto flags = static_cast<std::uint8_t>(bytes[3]);
    Tsl5Read read{Tsl5Packet{.screen = le16(bytes, 4), .displays = {}}, {}};
    if ((flags & screenControlFlag) != 0) {
        return read;
    }
    for (qsizetype at = headerSize; at < bytes.size();) {
        std::optional<DisplayRead> display =
            displayAt(bytes.sliced(at), (flags & unicodeTextFlag) != 0);
        if (!display) {
            read.problem = {"text_mixer_err_tsl5_display_1", std::to_string(at)};
            break;
        }
        read.packet->displays.push_back(std::move(display->display));
        at += display->size;
    }
    return read;
}

}  // namespace app::mixers
