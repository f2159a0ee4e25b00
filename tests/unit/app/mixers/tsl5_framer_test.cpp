#include "app/mixers/tsl5_framer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/mixers/tsl5_reader.h"
#include "tests/unit/app/mixers/tsl_packets.h"

namespace app::mixers {
namespace {

using mixer_testing::tsl5Control;
using mixer_testing::tsl5Display;
using mixer_testing::tsl5Framed;
using mixer_testing::tsl5Packet;

struct Case {
    std::string name;
    // The stream as the pieces it comes in.
    std::vector<QByteArray> pieces;
    std::vector<QByteArray> packets;
    std::string problemKey;
};

void PrintTo(const Case& given, std::ostream* out) {
    *out << given.name;
}

const QByteArray camera1 = tsl5Packet(0, {tsl5Display(12, tsl5Control(1, 0, 1), "Cam 1")});
// Screen 0xFE, index 0xFEFE and a label with DLE in it: every one of them is doubled on the wire.
const QByteArray stuffed = tsl5Packet(0xFE, {tsl5Display(0xFEFE, 0,
                                                         "a\xFE\xFE"
                                                         "b")});

// Each byte as a piece of its own.
std::vector<QByteArray> byteByByte(const QByteArray& stream) {
    std::vector<QByteArray> pieces;
    for (const char byte : stream) {
        pieces.emplace_back(1, byte);
    }
    return pieces;
}

class Tsl5FramerTest : public ::testing::TestWithParam<Case> {};

TEST_P(Tsl5FramerTest, GivesWholePacketsAndDropsWhatIsBroken) {
    Tsl5Framer framer;
    std::vector<QByteArray> packets;
    // The first problem of the whole stream.
    std::string problemKey;
    for (const QByteArray& piece : GetParam().pieces) {
        Tsl5Framer::Cut cut = framer.feed(piece);
        packets.insert(packets.end(), cut.packets.begin(), cut.packets.end());
        problemKey = problemKey.empty() ? cut.problem.key : problemKey;
    }
    EXPECT_EQ(packets, GetParam().packets);
    EXPECT_EQ(problemKey, GetParam().problemKey);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Tsl5FramerTest,
    ::testing::Values(Case{"one packet", {tsl5Framed(camera1)}, {camera1}, ""},
                      Case{"stuffed DLEs", {tsl5Framed(stuffed)}, {stuffed}, ""},
                      Case{"byte by byte",
                           byteByByte(tsl5Framed(stuffed) + tsl5Framed(camera1)),
                           {stuffed, camera1},
                           ""},
                      Case{"two in one piece",
                           {tsl5Framed(camera1) + tsl5Framed(stuffed)},
                           {camera1, stuffed},
                           ""},
                      Case{"split inside a doubled DLE",
                           {tsl5Framed(stuffed).left(5), tsl5Framed(stuffed).mid(5)},
                           {stuffed},
                           ""},
                      Case{"bytes before the first packet",
                           {"hello" + tsl5Framed(camera1)},
                           {camera1},
                           "text_mixer_err_tsl5_unframed"},
                      Case{"a packet broken off by the next",
                           {tsl5Framed(camera1).chopped(4) + tsl5Framed(stuffed)},
                           {stuffed},
                           "text_mixer_err_tsl5_frame_broken"},
                      Case{"a lone DLE in a packet",
                           {tsl5Framed(camera1).insert(6, '\xFE'), tsl5Framed(camera1)},
                           {camera1},
                           "text_mixer_err_tsl5_frame_broken"},
                      Case{"a packet longer than read",
                           {tsl5Framed(tsl5Packet(0, {tsl5Display(1, 0, QByteArray(3000, 'x'))})),
                            tsl5Framed(camera1)},
                           {camera1},
                           "text_mixer_err_tsl5_frame_too_long_1"},
                      Case{"a doubled DLE before STX in the rest of a dropped packet",
                           {tsl5Framed(tsl5Packet(
                                0, {tsl5Display(1, 0, QByteArray("\xFE\x02").repeated(1500))})) +
                            tsl5Framed(camera1)},
                           {camera1},
                           "text_mixer_err_tsl5_frame_too_long_1"}));

TEST(Tsl5FramerResetTest, APacketInProgressIsForgotten) {
    Tsl5Framer framer;
    EXPECT_TRUE(framer.feed(tsl5Framed(camera1).chopped(3)).packets.empty());
    framer.reset();
    const Tsl5Framer::Cut cut = framer.feed(tsl5Framed(camera1).right(3) + tsl5Framed(stuffed));
    EXPECT_EQ(cut.packets, std::vector<QByteArray>{stuffed});
    EXPECT_EQ(cut.problem.key, "text_mixer_err_tsl5_unframed");
}

TEST(Tsl5FramerBoundTest, TheLargestPacketPassesAndItReadsWell) {
    const QByteArray largest = tsl5Packet(0, {tsl5Display(1, 0, QByteArray(2036, '\xFE'))});
    ASSERT_EQ(largest.size(), maxTsl5Packet);
    Tsl5Framer framer;
    const Tsl5Framer::Cut cut = framer.feed(tsl5Framed(largest));
    ASSERT_EQ(cut.packets, std::vector<QByteArray>{largest});
    EXPECT_TRUE(readTsl5(cut.packets.front()).problem.empty());
}

}  // namespace
}  // namespace app::mixers
