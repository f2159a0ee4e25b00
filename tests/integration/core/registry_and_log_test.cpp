#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include "tests/integration/core/core_fixture.h"

namespace app::testing_core {
namespace {

using ordelle::DeviceState;

using Registry = CoreFixture;

TEST_F(Registry, DerivedViewsFollowTheStates) {
    for (const std::string id : {"A", "B", "C"}) {
        connect(id);
    }
    controller().setDisconnected("B");
    controller().setLive("C", true);
    EXPECT_EQ(registry().activeTallyLightIds(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(registry().allIdList(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(registry().activeTallyLightCount(), 2);
    EXPECT_EQ(container().read(activeTallyLightCountProvider), 2);
    EXPECT_EQ(registry().liveTallyLightIds(), std::vector<std::string>{"C"});
    EXPECT_TRUE(registry().previewTallyLightIds().empty());
    EXPECT_EQ(registry().getNickname("nobody"), "nobody");
    EXPECT_FALSE(registry().getTallyLight("nobody"));

    // The registry enforces no rule between lights.
    registry().setLive("A", true);
    EXPECT_EQ(registry().liveTallyLightIds(), (std::vector<std::string>{"A", "C"}));
}

// State changes alone are not written; lasting changes are, while a light is
// active, with every light's state as it is then. A new light is written once
// it confirms.
TEST_F(Registry, WritesLastingChangesOnlyWhileALightIsActive) {
    connect("A");
    const TallyLightMap written = boxes().getTallyLightMap();
    controller().setLive("A", true);
    EXPECT_EQ(boxes().getTallyLightMap(), written);

    controller().setDisconnected("A");
    registry().setNickname("A", "quiet");
    EXPECT_EQ(registry().getNickname("A"), "quiet");
    EXPECT_EQ(boxes().getTallyLightMap().at("A").nickname(), "0");

    connect("B");
    const TallyLightMap stored = boxes().getTallyLightMap();
    EXPECT_EQ(stored.at("A").nickname(), "quiet");
    EXPECT_EQ(stored.at("A").deviceState(), DeviceState::disconnected);
    EXPECT_EQ(stored.at("B").deviceState(), DeviceState::inactive);
}

TEST_F(Registry, ARestartReadsBackLightsNicknamesAndColoursInOrder) {
    for (const std::string id : {"C", "A", "B"}) {
        connect(id);
    }
    controller().setNickname("A", "카메라 1");
    container().notifier(globalColorProvider).setColor(std::nullopt, 0xFF0000FF);
    controller().setLive("B", true);
    const std::vector<ordelle::TallyLight> before = {*registry().getTallyLight("C"),
                                                     *registry().getTallyLight("A"),
                                                     *registry().getTallyLight("B")};

    restart();
    EXPECT_EQ(registry().allIdList(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(registry().getNickname("A"), "카메라 1");
    for (const ordelle::TallyLight& light : before) {
        const ordelle::TallyLight after = *registry().getTallyLight(light.id());
        EXPECT_EQ(after.nickname(), light.nickname());
        EXPECT_EQ(after.previewColor(), 0xFF0000FFU);
        EXPECT_EQ(after.liveColor(), light.liveColor());
    }
    EXPECT_EQ(container().read(globalColorProvider),
              (GlobalColors{.liveColor = ordelle::defaultLiveColor, .previewColor = 0xFF0000FF}));
}

using ServerLogLines = CoreFixture;

TEST_F(ServerLogLines, StartsOverAfterAHundredLines) {
    ServerLog& serverLog = container().notifier(serverLogProvider);
    for (int line = 1; line <= 100; ++line) {
        serverLog.log(LogType::info, "line " + std::to_string(line));
    }
    EXPECT_EQ(log().size(), 100U);
    EXPECT_EQ(log().back().message(), "line 100");
    serverLog.log(LogType::error, "line 101");
    ASSERT_EQ(log().size(), 1U);
    EXPECT_EQ(log().front(), LogMessage(LogType::error, "line 101", clock.msecsSinceEpoch()));

    serverLog.clear();
    EXPECT_TRUE(log().empty());
    serverLog.log(LogType::highlight, "next");
    EXPECT_EQ(log().size(), 1U);
}

TEST_F(ServerLogLines, ALogNobodyWatchesIsDiscardedWithItsLines) {
    testing_support::QuietNetwork unwatchedNetwork;
    state::Container unwatched;
    unwatched.overrideWith(serverProvider, [&unwatchedNetwork](state::Ref& ref) {
        return std::make_unique<Server>(ref, unwatchedNetwork.hosts(ref, [](DataHostEvents&) {
            return std::make_unique<RecordingLights>();
        }));
    });
    unwatched.notifier(serverLogProvider).log(LogType::info, "lost");
    EXPECT_EQ(unwatched.read(serverLogProvider).size(), 1U);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(unwatched.exists(serverLogProvider));
    EXPECT_TRUE(unwatched.read(serverLogProvider).empty());
}

// The stamp is local time; Qt's own formatting of the same moment is the reference.
TEST(LogTimeStamp, HasTheFixedFormInLocalTime) {
    const std::int64_t moments[] = {
        1'741'338'302'045,  // the middle of a second
        1'741'338'302'999,  // its last millisecond
        1'741'338'303'000,  // the next second
        1'741'338'303'007,  // a millisecond written with two zeros
        1'741'338'302'045,  // back again, past the kept second
        0,                  // the epoch
    };
    for (const std::int64_t moment : moments) {
        const std::string expected = QDateTime::fromMSecsSinceEpoch(moment)
                                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                         .toStdString();
        EXPECT_EQ(logTimeStamp(moment), expected) << moment;
    }
}

// A line about a message carries the moment of the log's clock at which it was added.
TEST_F(ServerLogLines, AMessageLineIsStampedByTheLogsClock) {
    connect("A1");
    clock.advance(std::chrono::milliseconds(1'500));
    receive(R"({"id":"A1","type":"state_ack","body":{"state":"live"}})");
    const std::vector<std::string> lines = logTexts();
    ASSERT_EQ(lines.size(), 4U) << ::testing::PrintToString(lines);
    const std::string before = logTimeStamp(clock.msecsSinceEpoch() - 1'500);
    const std::string after = logTimeStamp(clock.msecsSinceEpoch());
    EXPECT_EQ(lines[0],
              "LogType.info: [text_received " + before + "] 0 text_protocol_desc_handshake_1");
    EXPECT_EQ(lines[3],
              "LogType.info: [text_received " + after + "] 0 text_protocol_desc_state_ack");
}

}  // namespace
}  // namespace app::testing_core
