#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <QByteArrayView>
#include <QString>

#include "app/mixers/mixer_problem.h"

namespace app::mixers {

// One TSL UMD 3.1 display message: a header byte (0x80 + the display address), a control byte
// and a label of 16 ASCII characters.
struct Tsl31Message {
    // 0..126.
    int address = 0;
    // Tally 1 to 4 as the mixer set them; the first is red, the second green.
    std::array<bool, 4> tally{};
    // 0..3.
    int brightness = 0;
    // The label as boundedTitle keeps it: without its padding.
    QString label;

    friend bool operator==(const Tsl31Message&, const Tsl31Message&) = default;
};

inline constexpr qsizetype tsl31MessageSize = 18;
// A datagram may hold one message per address back to back; a longer one is refused unread, so
// a datagram costs at most this much to read.
inline constexpr qsizetype maxTsl31Datagram = 127 * tsl31MessageSize;

// What one datagram held: its messages up to the first that cannot be read, and why that one
// could not (empty when all could).
struct Tsl31Read {
    std::vector<Tsl31Message> messages;
    MixerProblem problem;
};

// Reads the messages of one datagram. A datagram that is not one or more whole messages, a header
// byte that names no address, a control byte with a reserved bit set or a label with a byte that
// is not printable ASCII ends the reading there.
Tsl31Read readTsl31(QByteArrayView datagram);

}  // namespace app::mixers
