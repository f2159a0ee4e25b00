#include "platform/box_store/box_store.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/box_store/box_errors.h"
#include "platform/box_store/color_adapter.h"

namespace box_store {
namespace {

TEST(BoxStore, InitCreatesTheDirectoryWithItsParents) {
    const QTemporaryDir temporary;
    const QString directory = temporary.path() + "/a/b/boxes";
    BoxStore store;
    store.init(directory);
    EXPECT_TRUE(QDir(directory).exists());
    EXPECT_EQ(store.directory(), directory);
}

TEST(BoxStore, InitFailsWhereNoDirectoryCanBeMade) {
    const QTemporaryDir temporary;
    QFile blocker(temporary.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    BoxStore store;
    EXPECT_THROW(store.init(blocker.fileName() + "/boxes"), BoxOpenError);
}

TEST(BoxStore, OpensEachBoxOnceUnderItsLowerCaseName) {
    const QTemporaryDir temporary;
    BoxStore store;
    store.init(temporary.path());
    Box& box = store.openBox("Light_Box");
    EXPECT_EQ(&store.openBox("light_box"), &box);
    EXPECT_EQ(&store.box("LIGHT_BOX"), &box);
    EXPECT_TRUE(store.isBoxOpen("light_box"));
    EXPECT_TRUE(QFile::exists(temporary.path() + "/light_box.hive"));
}

TEST(BoxStore, CloseReleasesEveryBox) {
    const QTemporaryDir temporary;
    BoxStore store;
    store.registerAdapter(std::make_unique<ColorAdapter>());
    store.init(temporary.path());
    store.openBox("first").put("colour", BoxValue::record(ArgbColor{0xFF000000}));
    store.openBox("second");
    store.close();
    EXPECT_FALSE(store.isBoxOpen("first"));
    EXPECT_THROW(store.box("first"), std::logic_error);
    EXPECT_FALSE(QFile::exists(temporary.path() + "/first.lock"));

    // Another store of the same process may take the boxes now.
    BoxStore other;
    other.registerAdapter(std::make_unique<ColorAdapter>());
    other.init(temporary.path());
    EXPECT_EQ(other.openBox("first").get("colour")->asRecord<ArgbColor>(), 0xFF000000U);
}

TEST(BoxStore, OpeningBeforeInitIsAMistake) {
    BoxStore store;
    EXPECT_THROW(store.openBox("box"), std::logic_error);
}

TEST(BoxStore, AnAdapterIdIsRegisteredOnce) {
    BoxStore store;
    store.registerAdapter(std::make_unique<ColorAdapter>());
    EXPECT_THROW(store.registerAdapter(std::make_unique<ColorAdapter>()), std::logic_error);
}

}  // namespace
}  // namespace box_store
