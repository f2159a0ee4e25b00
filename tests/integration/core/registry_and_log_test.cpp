#include <QCoreApplication>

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
    std::vector<std::string> activeIds;
    for (const ordelle::TallyLight& light : container().read(tallyLightsProvider)) {
        activeIds.push_back(light.id());
    }
    EXPECT_EQ(activeIds, (std::vector<std::string>{"A", "C"}));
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
// active, with every light's state as it is then.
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
    EXPECT_EQ(stored.at("B").deviceState(), DeviceState::connecting);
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
    EXPECT_EQ(log().front(), LogMessage(LogType::error, "line 101"));

    serverLog.clear();
    EXPECT_TRUE(log().empty());
    serverLog.log(LogType::highlight, "next");
    EXPECT_EQ(log().size(), 1U);
}

TEST_F(ServerLogLines, ALogNobodyWatchesIsDiscardedWithItsLines) {
    state::Container unwatched;
    unwatched.overrideWith(serverProvider, [](state::Ref& ref) {
        return std::make_unique<Server>(
            ref, [](DataHostEvents&) { return std::make_unique<RecordingLights>(); });
    });
    unwatched.notifier(serverLogProvider).log(LogType::info, "lost");
    EXPECT_EQ(unwatched.read(serverLogProvider).size(), 1U);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(unwatched.exists(serverLogProvider));
    EXPECT_TRUE(unwatched.read(serverLogProvider).empty());
}

TEST(LogTimeStamp, HasTheFixedForm) {
    const std::string stamp = logTimeStamp();
    ASSERT_EQ(stamp.size(), 23U) << stamp;
    for (std::size_t index : {4U, 7U}) {
        EXPECT_EQ(stamp[index], '-') << stamp;
    }
    EXPECT_EQ(stamp[10], ' ');
    EXPECT_EQ(stamp[13], ':');
    EXPECT_EQ(stamp[16], ':');
    EXPECT_EQ(stamp[19], '.');
}

}  // namespace
}  // namespace app::testing_core
