#include <chrono>
#include <optional>
#include <string>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "tests/integration/core/core_fixture.h"
#include "tests/integration/data_host/wait.h"

namespace app::testing_core {
namespace {

using ordelle::DeviceState;

class RegistryWrites : public CoreFixture {
protected:
    // The registry's lights stored as a restart finds them, with the registry's timings set.
    void storeLightsAndRestart(int count) {
        TallyLightMap stored;
        for (int index = 0; index < count; ++index) {
            const std::string id = "L" + std::to_string(index);
            stored.appendNew(id, ordelle::TallyLight({.id = id,
                                                      .nickname = std::to_string(index),
                                                      .deviceState = DeviceState::disconnected}));
        }
        boxes().putTallyLightMap(stored);
        restart();
    }
    void sendNickname(const std::string& id, const std::string& nickname) {
        receive(R"({"id":")" + id + R"(","type":"nickname","body":{"nickname":")" + nickname +
                R"("}})");
    }
    qint64 registryFileSize() const {
        return QFileInfo(boxDirectory() + QStringLiteral("/boxes_quendle/tally_light_box.hive"))
            .size();
    }
    std::string storedNickname(const std::string& id) {
        return boxes().getTallyLightMap().at(id).nickname();
    }
};

// With 200 lights stored, a light's hundred nicknames in a burst are each acknowledged, but the
// registry is written once at the first of them; the others wait for the end of the interval,
// and the end of the process writes what still waits, a colour change included.
TEST_F(RegistryWrites, ABurstOfChangesIsWrittenOnceAndWhatWaitsAtTheEnd) {
    registryTimings = {.registryWriteInterval = std::chrono::hours(1), .clock = &clock};
    storeLightsAndRestart(200);
    connect("L7");
    forgetWhatWasSent();
    const qint64 before = registryFileSize();

    sendNickname("L7", "n0");
    const qint64 afterFirst = registryFileSize();
    EXPECT_GT(afterFirst, before);
    for (int index = 1; index < 100; ++index) {
        sendNickname("L7", "n" + std::to_string(index));
    }
    container().notifier(globalColorProvider).setColor(0xFF112233, std::nullopt);
    EXPECT_EQ(lights().sent.size(), 101U);  // every nickname acknowledged, the colour sent
    EXPECT_EQ(registryFileSize(), afterFirst);
    EXPECT_EQ(storedNickname("L7"), "n0");

    restart();
    EXPECT_EQ(registry().getNickname("L7"), "n99");
    EXPECT_EQ(registry().getTallyLight("L7")->liveColor(), 0xFF112233U);
    EXPECT_EQ(registry().allTallyLightCount(), 200);
}

// The last change of a burst reaches the box by itself once the interval is over.
TEST_F(RegistryWrites, TheLastChangeOfABurstIsWrittenWhenTheIntervalIsOver) {
    registryTimings.registryWriteInterval = std::chrono::milliseconds(20);
    restart();
    connect("A");
    for (int index = 0; index < 10; ++index) {
        sendNickname("A", "n" + std::to_string(index));
    }
    EXPECT_TRUE(data_host_testing::waitUntil([this] { return storedNickname("A") == "n9"; }));
}

}  // namespace
}  // namespace app::testing_core
