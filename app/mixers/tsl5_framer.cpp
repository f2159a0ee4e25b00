#include "app/mixers/tsl5_framer.h"

#include <string>
#include <utility>

#include "app/mixers/tsl5_reader.h"

namespace app::mixers {

namespace {

constexpr std::uint8_t dle = 0xFE;
constexpr std::uint8_t stx = 0x02;
// The byte count is the first two bytes of a packet and counts the bytes after it.
constexpr qsizetype byteCountSize = 2;

}  // namespace

Tsl5Framer::Cut Tsl5Framer::feed(QByteArrayView bytes) {
    Cut cut;
    for (const char byte : bytes) {
        take(static_cast<std::uint8_t>(byte), cut);
    }
    return cut;
}

void Tsl5Framer::reset() {
    startOver(Place::between);
}

void Tsl5Framer::take(std::uint8_t byte, Cut& cut) {
    if (m_afterDle) {
        m_afterDle = false;
        takeAfterDle(byte, cut);
    } else if (byte == dle) {
        m_afterDle = true;
    } else if (m_place == Place::inPacket) {
        append(byte, cut);
    } else {
        skip(cut);
    }
}

void Tsl5Framer::takeAfterDle(std::uint8_t byte, Cut& cut) {
    if (byte == stx) {
        if (m_place == Place::inPacket && !m_packet.isEmpty()) {
            drop({"text_mixer_err_tsl5_frame_broken", {}}, cut);
        }
        startOver(Place::inPacket);
    } else if (m_place != Place::inPacket) {
        // A doubled DLE or a lone one outside a packet: skipped like the bytes around it.
        skip(cut);
    } else if (byte == dle) {
        append(byte, cut);
    } else {
        drop({"text_mixer_err_tsl5_frame_broken", {}}, cut);
    }
}

void Tsl5Framer::append(std::uint8_t byte, Cut& cut) {
    m_packet.append(static_cast<char>(byte));
    if (m_packet.size() == byteCountSize) {
        m_expected = byteCountSize + (static_cast<std::uint8_t>(m_packet[0]) |
                                      static_cast<std::uint8_t>(m_packet[1]) << 8);
        if (m_expected > maxTsl5Packet) {
            drop({"text_mixer_err_tsl5_frame_too_long_1", std::to_string(m_expected)}, cut);
            return;
        }
    }
    if (m_packet.size() == m_expected) {
        cut.packets.push_back(m_packet);
        startOver(Place::between);
    }
}

void Tsl5Framer::skip(Cut& cut) const {
    if (m_place == Place::between && cut.problem.empty()) {
        cut.problem = {"text_mixer_err_tsl5_unframed", {}};
    }
}

void Tsl5Framer::drop(MixerProblem problem, Cut& cut) {
    if (cut.problem.empty()) {
        cut.problem = std::move(problem);
    }
    startOver(Place::dropping);
}

void Tsl5Framer::startOver(Place place) {
    m_place = place;
    m_afterDle = false;
    m_packet.clear();
    m_expected = 0;
}

}  // namespace app::mixers
