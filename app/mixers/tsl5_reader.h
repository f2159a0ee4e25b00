#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArrayView>
#include <QString>

#include "app/mixers/mixer_problem.h"
#include "app/mixers/tsl_color.h"

namespace app::mixers {

// One display message of a TSL UMD 5.0 packet: the tallies and the text of one display.
struct Tsl5Display {
    std::uint16_t index = 0;
    TslColor rightHand = TslColor::off;
    TslColor text = TslColor::off;
    TslColor leftHand = TslColor::off;
    // 0..3.
    int brightness = 0;
    // The text as boundedTitle keeps it; none when the message carried control data instead.
    std::optional<QString> label;

    friend bool operator==(const Tsl5Display&, const Tsl5Display&) = default;
};

// The index that speaks to every display of the screen at once.
inline constexpr std::uint16_t tsl5Broadcast = 0xFFFF;

struct Tsl5Packet {
    std::uint16_t screen = 0;
    std::vector<Tsl5Display> displays;

    friend bool operator==(const Tsl5Packet&, const Tsl5Packet&) = default;
};

// A longer packet is refused unread: a mixer names a few hundred displays at most, and this
// bounds what one packet costs, over UDP and over TCP alike.
inline constexpr qsizetype maxTsl5Packet = 2048;

// What one packet held: none when the packet as a whole cannot be read; else its display
// messages up to the first that cannot be read, and then why that one could not.
struct Tsl5Read {
    std::optional<Tsl5Packet> packet;
    MixerProblem problem;
};

// Reads one packet, from its byte count on, the count checked against the bytes given. Screen
// control data, and the control data a display message may carry instead of its text, are
// skipped. Nothing is read past the end of the bytes given.
Tsl5Read readTsl5(QByteArrayView bytes);

}  // namespace app::mixers
