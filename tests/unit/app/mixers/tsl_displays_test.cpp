#include "app/mixers/tsl_displays.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/app/mixers/tsl_packets.h"

namespace app::mixers {
namespace {

using mixer_testing::tsl31Message;
using mixer_testing::tsl5Control;
using mixer_testing::tsl5Display;
using mixer_testing::tsl5Packet;

MixerSource source(const char* key, const char* title, bool onAir, bool onPreview) {
    return {.key = QString::fromLatin1(key),
            .title = QString::fromLatin1(title),
            .onAir = onAir,
            .onPreview = onPreview};
}

TEST(TslDisplaysTest, A31DisplayShowsTally1AsRedAndTally2AsGreenInTheMixersColours) {
    struct Case {
        TslColors colors;
        std::uint8_t control;
        bool onAir;
        bool onPreview;
    };
    const Case cases[] = {
        {{}, 0x01, true, false},
        {{}, 0x02, false, true},
        {{}, 0x03, true, true},
        {{}, 0x0C, false, false},
        {{.live = TslColor::green, .preview = TslColor::red}, 0x01, false, true},
        {{.live = TslColor::green, .preview = TslColor::red}, 0x02, true, false},
        {{.live = TslColor::amber, .preview = TslColor::green}, 0x01, false, false},
    };
    for (const Case& each : cases) {
        TslDisplays displays(each.colors);
        EXPECT_TRUE(displays.take(readTsl31(tsl31Message(4, each.control, "Cam 4"))).empty());
        EXPECT_EQ(displays.sources(),
                  MixerSources{source("4", "Cam 4", each.onAir, each.onPreview)})
            << int(each.control);
    }
}

TEST(TslDisplaysTest, A5DisplayIsOnAirWhenAnyOfItsTalliesShowsTheLiveColour) {
    struct Case {
        TslColors colors;
        std::uint16_t control;
        bool onAir;
        bool onPreview;
    };
    const Case cases[] = {
        {{}, tsl5Control(1, 0, 0), true, false},
        {{}, tsl5Control(0, 1, 0), true, false},
        {{}, tsl5Control(0, 0, 1), true, false},
        {{}, tsl5Control(2, 0, 1), true, true},
        {{}, tsl5Control(3, 3, 3), false, false},
        {{.live = TslColor::amber, .preview = TslColor::green}, tsl5Control(0, 3, 2), true, true},
        {{.live = TslColor::off, .preview = TslColor::off}, tsl5Control(0, 0, 0), false, false},
    };
    for (const Case& each : cases) {
        TslDisplays displays(each.colors);
        EXPECT_TRUE(displays.take(readTsl5(tsl5Packet(2, {tsl5Display(9, each.control, "Cam 9")})))
                        .empty());
        EXPECT_EQ(displays.sources(),
                  MixerSources{source("2/9", "Cam 9", each.onAir, each.onPreview)})
            << each.control;
    }
}

TEST(TslDisplaysTest, DisplaysAreKeptInTheOrderOfTheirNumbers) {
    TslDisplays displays3({});
    displays3.take(readTsl31(tsl31Message(12, 0, "Twelve") + tsl31Message(2, 0, "Two")));
    EXPECT_EQ(displays3.sources(), (MixerSources{source("2", "Two", false, false),
                                                 source("12", "Twelve", false, false)}));

    TslDisplays displays5({});
    displays5.take(readTsl5(tsl5Packet(1, {tsl5Display(10, 0, "A"), tsl5Display(3, 0, "B")})));
    displays5.take(readTsl5(tsl5Packet(0, {tsl5Display(20, 0, "C")})));
    EXPECT_EQ(displays5.sources(),
              (MixerSources{source("0/20", "C", false, false), source("1/3", "B", false, false),
                            source("1/10", "A", false, false)}));
}

TEST(TslDisplaysTest, TheBroadcastIndexReachesEveryKnownDisplayOfItsScreenOnly) {
    TslDisplays displays({});
    displays.take(readTsl5(tsl5Packet(1, {tsl5Display(1, 0, "A"), tsl5Display(2, 0, "B")})));
    displays.take(readTsl5(tsl5Packet(2, {tsl5Display(1, 0, "C")})));
    displays.take(readTsl5(tsl5Packet(1, {tsl5Display(0xFFFF, tsl5Control(2, 0, 0), "All")})));
    EXPECT_EQ(displays.sources(),
              (MixerSources{source("1/1", "All", false, true), source("1/2", "All", false, true),
                            source("2/1", "C", false, false)}));
}

TEST(TslDisplaysTest, ControlDataChangesTheTallyAndKeepsTheTitle) {
    TslDisplays displays({});
    displays.take(readTsl5(tsl5Packet(0, {tsl5Display(5, 0, "Cam 5")})));
    displays.take(readTsl5(tsl5Packet(0, {tsl5Display(5, tsl5Control(1, 0, 0) | 0x8000, "\x07")})));
    EXPECT_EQ(displays.sources(), MixerSources{source("0/5", "Cam 5", true, false)});
}

TEST(TslDisplaysTest, NewDisplaysBeyondTheBoundAreRefusedAndTheKnownOnesStillFollow) {
    TslDisplays displays({});
    for (std::uint16_t index = 0; index < maxSources; ++index) {
        displays.take(readTsl5(tsl5Packet(0, {tsl5Display(index, 0, "")})));
    }
    const MixerProblem problem =
        displays.take(readTsl5(tsl5Packet(0, {tsl5Display(5000, tsl5Control(1, 0, 0), "New"),
                                              tsl5Display(7, tsl5Control(1, 0, 0), "Seven")})));
    EXPECT_EQ(problem, (MixerProblem{"text_mixer_err_tsl_too_many_displays_1", "1000"}));
    const MixerSources sources = displays.sources();
    ASSERT_EQ(sources.size(), maxSources);
    EXPECT_EQ(sources[7], source("0/7", "Seven", true, false));
    EXPECT_EQ(sources.back().key, u"0/999"_qs);
}

TEST(TslDisplaysTest, WhatIsReadBeforeAFaultIsTakenWithTheReadersProblem) {
    TslDisplays displays({});
    const MixerProblem problem =
        displays.take(readTsl31(tsl31Message(3, 0x02, "Three") + tsl31Message(4, 0x40, "Four")));
    EXPECT_EQ(problem, (MixerProblem{"text_mixer_err_tsl31_control_1", "4"}));
    EXPECT_EQ(displays.sources(), MixerSources{source("3", "Three", false, true)});
}

}  // namespace
}  // namespace app::mixers
