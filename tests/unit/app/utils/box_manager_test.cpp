#include "app/utils/box_manager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/utils/device_state_adapter.h"
#include "app/utils/tally_light_adapter.h"
#include "platform/box_store/box_errors.h"
#include "platform/box_store/box_files.h"
#include "platform/box_store/color_adapter.h"
#include "tests/support/captured_messages.h"
#include "tests/support/file_size_limit.h"

namespace app {
namespace {

using box_store::BoxValue;
using ordelle::DeviceState;
using ordelle::TallyLight;

const QStringList boxNames{"tally_light_box", "shortcut_box", "global_color_box",
                           "live_key_set_box"};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A manager opened on a fresh cache directory; it closes its boxes when it goes.
class BoxManagerTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open() { manager.openBoxes(cache.path()); }
    void restart() {
        manager.closeTallyLightBox();
        open();
    }
    QString boxesPath() const { return cache.path() + "/boxes_quendle"; }
    QString dataPath(const QString& box) const {
        return boxesPath() + '/' + box + box_store::BoxFiles::dataExtension;
    }

    // A store of our own on the same files, for values the manager never writes.
    void withOwnStore(const std::function<void(box_store::BoxStore&)>& use) {
        manager.closeTallyLightBox();
        {
            box_store::BoxStore store;
            store.registerAdapter(std::make_unique<app::TallyLightAdapter>());
            store.registerAdapter(std::make_unique<app::DeviceStateAdapter>());
            store.registerAdapter(std::make_unique<box_store::ColorAdapter>());
            store.init(boxesPath());
            use(store);
        }
        open();
    }

    QTemporaryDir cache;
    BoxManager manager;
};

TEST(BoxManagerHolder, IsOnePerContainer) {
    state::Container first;
    state::Container second;
    EXPECT_EQ(&first.notifier(boxManagerProvider), &first.notifier(boxManagerProvider));
    EXPECT_NE(&first.notifier(boxManagerProvider), &second.notifier(boxManagerProvider));
}

TEST(BoxManagerFirstStart, CreatesTheDirectoryAndFourEmptyBoxes) {
    const QTemporaryDir temporary;
    const QString cache = temporary.path() + "/not/yet/there";
    BoxManager manager;
    manager.openBoxes(cache);
    for (const QString& box : boxNames) {
        const QString path = cache + "/boxes_quendle/" + box + ".hive";
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(readFile(path), QByteArray()) << path.toStdString();
    }
    EXPECT_TRUE(manager.getTallyLightMap().empty());
    EXPECT_TRUE(manager.getShortcuts().empty());
    EXPECT_TRUE(manager.getGlobalLiveKeySet().empty());
    EXPECT_FALSE(manager.getGlobalColor().live.has_value());
    EXPECT_FALSE(manager.getGlobalColor().preview.has_value());
    manager.closeTallyLightBox();
}

TEST_F(BoxManagerTest, OpeningAgainKeepsTheOpenBoxes) {
    manager.putGlobalLiveKeySet(KeySet{1});
    open();
    EXPECT_EQ(manager.getGlobalLiveKeySet(), KeySet{1});
}

TEST_F(BoxManagerTest, TwoLightsComeBackAfterARestartInOrderWithAllSevenFields) {
    const TallyLightMap lights{
        {"B2", TallyLight({.id = "B2",
                           .ip = "10.0.0.2",
                           .port = 6000,
                           .nickname = "Cam 2",
                           .deviceState = DeviceState::live,
                           .previewColor = 0xFF112233,
                           .liveColor = 0xFF445566})},
        {"A1", TallyLight({.id = "A1", .nickname = "0", .deviceState = DeviceState::inactive})},
    };
    manager.putTallyLightMap(lights);
    restart();
    EXPECT_EQ(manager.getTallyLightMap(), lights);
}

TEST_F(BoxManagerTest, AnIntegerKeyOfTheLightMapComesBackAsText) {
    const TallyLight light({.id = "7", .nickname = "0", .deviceState = DeviceState::inactive});
    withOwnStore([&light](box_store::BoxStore& store) {
        store.openBox("tally_light_box")
            .put("tally_light_map",
                 BoxValue::map({{BoxValue::integer(7), BoxValue::record(light)}}));
    });
    EXPECT_EQ(manager.getTallyLightMap(), (TallyLightMap{{"7", light}}));
}

TEST_F(BoxManagerTest, AStoredValueOfTheWrongShapeFailsTheRead) {
    withOwnStore([](box_store::BoxStore& store) {
        store.openBox("tally_light_box").put("tally_light_map", BoxValue::text("lights"));
        store.openBox("live_key_set_box").put("live_key_set", BoxValue::text("keys"));
        store.openBox("global_color_box").put("live_color", BoxValue::integer(1));
        store.openBox("shortcut_box").put("shortcut_map", BoxValue::integerList({1}));
    });
    EXPECT_THROW(manager.getTallyLightMap(), box_store::BoxTypeError);
    EXPECT_THROW(manager.getGlobalLiveKeySet(), box_store::BoxTypeError);
    EXPECT_THROW(manager.getGlobalColor(), box_store::BoxTypeError);
    EXPECT_THROW(manager.getShortcuts(), box_store::BoxTypeError);
}

TEST_F(BoxManagerTest, StoresTheShortcutsAsCompactJsonText) {
    const ShortcutsByLight shortcuts{
        {"A1", {{KeySet{97}, PreviewIntent{"A1"}}, {KeySet{98}, PreviewIntent{"A1"}}}},
    };
    manager.putShortcuts(shortcuts);
    restart();
    EXPECT_EQ(manager.getShortcuts(), shortcuts);
    EXPECT_TRUE(readFile(dataPath("shortcut_box")).contains(R"({"A1":{"previews":[[97],[98]]}})"));
}

TEST_F(BoxManagerTest, StoresTheLiveKeySetAsAListInItsOrder) {
    manager.putGlobalLiveKeySet(KeySet{3, 1, 2});
    restart();
    EXPECT_EQ(manager.getGlobalLiveKeySet().keys(), (std::vector<KeyId>{3, 1, 2}));
    // 06, the count 3, then 3.0, 1.0 and 2.0 as doubles, then the checksum.
    EXPECT_TRUE(readFile(dataPath("live_key_set_box"))
                    .contains(QByteArray::fromHex("06 03000000 0000000000000840 000000000000F03F "
                                                  "0000000000000040")));
}

TEST_F(BoxManagerTest, WritesThePreviewColourThenTheLiveColour) {
    manager.putGlobalColor(ordelle::defaultLiveColor, ordelle::defaultPreviewColor);
    const QByteArray bytes = readFile(dataPath("global_color_box"));
    ASSERT_EQ(bytes.size(), 29 + 32);
    EXPECT_TRUE(bytes.first(32).contains("preview_color"));
    EXPECT_EQ(bytes.sliced(32).toHex(' '),
              QByteArray::fromHex("1D000000 010A 6C6976655F636F6C6F72 E8000000EA95E9EF41 FA3CC317")
                  .toHex(' '));
    restart();
    EXPECT_EQ(manager.getGlobalColor().live, ordelle::defaultLiveColor);
    EXPECT_EQ(manager.getGlobalColor().preview, ordelle::defaultPreviewColor);
}

TEST_F(BoxManagerTest, AMapWrittenManyTimesReadsBackItsLastValueFromASmallFile) {
    TallyLightMap lights;
    for (int index = 0; index < 10; ++index) {
        const std::string id = "L" + std::to_string(index);
        lights.insertOrAssign(id, TallyLight({.id = id,
                                              .nickname = std::to_string(index),
                                              .deviceState = DeviceState::inactive}));
    }
    manager.putTallyLightMap(lights);
    const qint64 oneWrite = readFile(dataPath("tally_light_box")).size();
    constexpr int writes = 500;
    for (int write = 0; write < writes; ++write) {
        lights.insertOrAssign("L3", lights.at("L3").copyWith({.nickname = std::to_string(write)}));
        manager.putTallyLightMap(lights);
    }
    EXPECT_LT(readFile(dataPath("tally_light_box")).size(), oneWrite * 100);
    restart();
    EXPECT_EQ(manager.getTallyLightMap(), lights);
    EXPECT_EQ(manager.getTallyLightMap().at("L3").nickname(), std::to_string(writes - 1));
}

TEST_F(BoxManagerTest, AFailedWriteGoesToTheUncaughtErrorHook) {
    manager.putGlobalLiveKeySet(KeySet{1});
    const QByteArray before = readFile(dataPath("live_key_set_box"));
    testing_support::CapturedMessages captured;
    {
        const testing_support::FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        manager.putGlobalLiveKeySet(KeySet{1, 2, 3});
    }
    const QStringList errors = captured.startingWith("[main:21] error Writing to ");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("live_key_set_box.hive")) << errors[0].toStdString();
    EXPECT_EQ(manager.getGlobalLiveKeySet(), KeySet{1});
    EXPECT_EQ(readFile(dataPath("live_key_set_box")), before);
}

// The operator is told through this value: it fails with the first failed write, and only a
// write that succeeds clears it.
TEST_F(BoxManagerTest, AFailedWriteMarksTheWritesFailingUntilOneSucceeds) {
    EXPECT_FALSE(manager.state().isFailing());
    manager.putGlobalLiveKeySet(KeySet{1});
    const QByteArray before = readFile(dataPath("live_key_set_box"));
    {
        const testing_support::FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        manager.putGlobalLiveKeySet(KeySet{1, 2, 3});
        ASSERT_TRUE(manager.state().isFailing());
        EXPECT_NE(manager.state().failure->find("live_key_set_box.hive"), std::string::npos)
            << *manager.state().failure;
        manager.putGlobalLiveKeySet(KeySet{4});
        EXPECT_TRUE(manager.state().isFailing());
    }
    EXPECT_EQ(manager.getGlobalLiveKeySet(), KeySet{1});
    manager.putGlobalLiveKeySet(KeySet{1, 2});
    EXPECT_FALSE(manager.state().isFailing());
    restart();
    EXPECT_EQ(manager.getGlobalLiveKeySet(), (KeySet{1, 2}));
}

TEST(BoxManagerClosed, AWriteBeforeOpeningGoesToTheHookAndAReadFails) {
    BoxManager manager;
    testing_support::CapturedMessages captured;
    manager.putGlobalLiveKeySet(KeySet{1});
    EXPECT_EQ(
        captured.startingWith("[main:21] error The box \"live_key_set_box\" is not open.").size(),
        1);
    EXPECT_THROW(manager.getGlobalLiveKeySet(), std::logic_error);
}

}  // namespace
}  // namespace app
