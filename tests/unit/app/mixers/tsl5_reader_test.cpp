#include "app/mixers/tsl5_reader.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/mixers/mixer_source.h"
#include "tests/unit/app/mixers/tsl_packets.h"

namespace app::mixers {
namespace {

using mixer_testing::tsl5Control;
using mixer_testing::tsl5Display;
using mixer_testing::tsl5Packet;
using mixer_testing::utf16le;

struct Case {
    std::string name;
    QByteArray bytes;
    std::optional<Tsl5Packet> packet;
    MixerProblem problem;
};

void PrintTo(const Case& given, std::ostream* out) {
    *out << given.name;
}

Tsl5Display display(std::uint16_t index, TslColor rightHand, TslColor text, TslColor leftHand,
                    std::optional<QString> label, int brightness = 3) {
    return {.index = index,
            .rightHand = rightHand,
            .text = text,
            .leftHand = leftHand,
            .brightness = brightness,
            .label = std::move(label)};
}

constexpr TslColor off = TslColor::off;
constexpr TslColor red = TslColor::red;
constexpr TslColor green = TslColor::green;
constexpr TslColor amber = TslColor::amber;

const QByteArray camera1 = tsl5Display(12, tsl5Control(1, 0, 1), "Cam 1");
const QByteArray camera2 = tsl5Display(3, tsl5Control(2, 3, 0, 1), "Wide");

class Tsl5ReaderTest : public ::testing::TestWithParam<Case> {};

TEST_P(Tsl5ReaderTest, ReadsThePacketOrSaysWhyNot) {
    const Tsl5Read read = readTsl5(GetParam().bytes);
    EXPECT_EQ(read.packet, GetParam().packet);
    EXPECT_EQ(read.problem.key, GetParam().problem.key);
    EXPECT_EQ(read.problem.detail, GetParam().problem.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, Tsl5ReaderTest,
    ::testing::Values(
        Case{"two displays",
             tsl5Packet(7, {camera1, camera2}),
             Tsl5Packet{7,
                        {display(12, red, off, red, u"Cam 1"_qs),
                         display(3, green, amber, off, u"Wide"_qs, 1)}},
             {}},
        Case{"no display", tsl5Packet(0, {}), Tsl5Packet{0, {}}, {}},
        Case{"a UTF-16LE label",
             tsl5Packet(1, {tsl5Display(2, tsl5Control(0, 2, 0), utf16le(u"카메라 2"_qs))}, 0x01),
             Tsl5Packet{1, {display(2, off, green, off, u"카메라 2"_qs)}},
             {}},
        Case{"the broadcast index",
             tsl5Packet(1, {tsl5Display(0xFFFF, tsl5Control(0, 0, 0), "")}),
             Tsl5Packet{1, {display(tsl5Broadcast, off, off, off, QString())}},
             {}},
        Case{"control data instead of text",
             tsl5Packet(0,
                        {tsl5Display(4, tsl5Control(1, 0, 0) | 0x8000, "\x01\x02\x03"),
                         tsl5Display(12, tsl5Control(1, 0, 1), utf16le(u"Cam 1"_qs))},
                        0x01),
             Tsl5Packet{0,
                        {display(4, red, off, off, std::nullopt),
                         display(12, red, off, red, u"Cam 1"_qs)}},
             {}},
        Case{"screen control data",
             tsl5Packet(5, {QByteArray("\x10\x20\x30")}, 0x02),
             Tsl5Packet{5, {}},
             {}},
        Case{"a label longer than a title",
             tsl5Packet(0, {tsl5Display(1, 0, QByteArray(300, 'x'))}),
             Tsl5Packet{0, {display(1, off, off, off, QString(maxTitleLength, u'x'), 0)}},
             {}},
        Case{"a display that runs past the end",
             tsl5Packet(0, {camera1, tsl5Display(5, 0, "Cam 5").chopped(2)}),
             Tsl5Packet{0, {display(12, red, off, red, u"Cam 1"_qs)}},
             {"text_mixer_err_tsl5_display_1", "17"}},
        Case{"a display cut in its header",
             tsl5Packet(0, {camera1, QByteArray("\x05\x00\x00", 3)}),
             Tsl5Packet{0, {display(12, red, off, red, u"Cam 1"_qs)}},
             {"text_mixer_err_tsl5_display_1", "17"}},
        Case{"half a UTF-16 character",
             tsl5Packet(0, {tsl5Display(5, 0, "abc")}, 0x01),
             Tsl5Packet{0, {}},
             {"text_mixer_err_tsl5_display_1", "6"}},
        Case{"cut in the header",
             QByteArray("\x03\x00\x00\x00", 4),
             std::nullopt,
             {"text_mixer_err_tsl5_truncated_1", "4"}},
        Case{"truncated on the way",
             tsl5Packet(0, {camera1, camera2}).chopped(3),
             std::nullopt,
             {"text_mixer_err_tsl5_byte_count_1", "24"}},
        Case{"bytes beyond the byte count",
             tsl5Packet(0, {camera1}) + "xy",
             std::nullopt,
             {"text_mixer_err_tsl5_byte_count_1", "19"}},
        Case{"a later version",
             QByteArray(tsl5Packet(0, {camera1})).replace(2, 1, "\x01"),
             std::nullopt,
             {"text_mixer_err_tsl5_version_1", "1"}},
        Case{"oversized",
             tsl5Packet(0, {tsl5Display(1, 0, QByteArray(2037, 'x'))}),
             std::nullopt,
             {"text_mixer_err_tsl_oversized_1", "2048"}}));

TEST(Tsl5ReaderBoundTest, APacketOfTheLargestSizeIsRead) {
    const QByteArray largest = tsl5Packet(0, {tsl5Display(1, 0, QByteArray(2036, 'x'))});
    ASSERT_EQ(largest.size(), maxTsl5Packet);
    EXPECT_TRUE(readTsl5(largest).packet.has_value());
}

}  // namespace
}  // namespace app::mixers
