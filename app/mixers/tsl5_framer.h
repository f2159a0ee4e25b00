#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

#include "app/mixers/mixer_problem.h"

namespace app::mixers {

// Cuts the TCP stream of a TSL UMD 5.0 mixer into packets. Each packet follows DLE STX, with
// every DLE inside it doubled so that DLE STX never occurs within one; the packet's own byte
// count says where it ends. The stream comes in pieces of any size.
//
// At most maxTsl5Packet bytes of a packet are kept: a longer one is dropped as soon as its byte
// count says so, as is one broken off by a lone DLE or by the next DLE STX, and the rest of it is
// skipped up to the next DLE STX. Bytes outside a packet are skipped too.
class Tsl5Framer final {
public:
    struct Cut {
        // Whole packets as the mixer wrote them, without DLE STX and with single DLEs.
        std::vector<QByteArray> packets;
        // Why something was dropped on the way (the first reason, which the others follow
        // from); empty when nothing was.
        MixerProblem problem;
    };

    Cut feed(QByteArrayView bytes);
    // Forgets a packet in progress, for a new connection.
    void reset();

private:
    enum class Place {
        // Waiting for DLE STX; what comes before it is not a packet.
        between,
        // Skipping the rest of a packet that was dropped, up to the next DLE STX.
        dropping,
        inPacket,
    };

    void take(std::uint8_t byte, Cut& cut);
    void takeAfterDle(std::uint8_t byte, Cut& cut);
    void append(std::uint8_t byte, Cut& cut);
    // A byte outside a packet.
    void skip(Cut& cut) const;
    void drop(MixerProblem problem, Cut& cut);
    void startOver(Place place);

    Place m_place = Place::between;
    bool m_afterDle = false;
    QByteArray m_packet;
    // The size the packet's byte count announced, or 0 until the count is in.
    qsizetype m_expected = 0;
};

}  // namespace app::mixers
