#pragma once

#include <cstdint>
#include <initializer_list>

#include <QByteArray>
#include <QString>

namespace app::mixers::mixer_testing {

// What a TSL mixer writes, put together byte by byte as the protocol lays it out, so that the
// tests say in numbers what the readers must find.

// One 3.1 display message: header 0x80 + address, the control byte, the label padded to 16.
inline QByteArray tsl31Message(int address, std::uint8_t control, const QByteArray& label) {
    QByteArray message;
    message.append(static_cast<char>(0x80 + address));
    message.append(static_cast<char>(control));
    message.append(label.leftJustified(16, ' ', true));
    return message;
}

inline void appendLe16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

// One 5.0 display message: INDEX, CONTROL, LENGTH and the text as given.
inline QByteArray tsl5Display(std::uint16_t index, std::uint16_t control, const QByteArray& text) {
    QByteArray display;
    appendLe16(display, index);
    appendLe16(display, control);
    appendLe16(display, static_cast<std::uint16_t>(text.size()));
    display.append(text);
    return display;
}

// The CONTROL word of a 5.0 display message from its tallies (0 off, 1 red, 2 green, 3 amber).
constexpr std::uint16_t tsl5Control(int rightHand, int text, int leftHand, int brightness = 3) {
    return static_cast<std::uint16_t>(rightHand | text << 2 | leftHand << 4 | brightness << 6);
}

// A 5.0 packet: PBC, VER 0, FLAGS, SCREEN and the display messages.
inline QByteArray tsl5Packet(std::uint16_t screen, std::initializer_list<QByteArray> displays,
                             std::uint8_t flags = 0) {
    QByteArray rest;
    rest.append('\0');
    rest.append(static_cast<char>(flags));
    appendLe16(rest, screen);
    for (const QByteArray& display : displays) {
        rest.append(display);
    }
    QByteArray packet;
    appendLe16(packet, static_cast<std::uint16_t>(rest.size()));
    return packet + rest;
}

// A 5.0 packet as TCP carries it: DLE STX, then the packet with each DLE doubled.
inline QByteArray tsl5Framed(const QByteArray& packet) {
    QByteArray framed("\xFE\x02", 2);
    for (const char byte : packet) {
        framed.append(byte);
        if (static_cast<std::uint8_t>(byte) == 0xFE) {
            framed.append(byte);
        }
    }
    return framed;
}

// Text as UTF-16LE, as a 5.0 packet with the Unicode flag carries it.
inline QByteArray utf16le(const QString& text) {
    QByteArray bytes;
    for (const QChar character : text) {
        appendLe16(bytes, character.unicode());
    }
    return bytes;
}

}  // namespace app::mixers::mixer_testing
