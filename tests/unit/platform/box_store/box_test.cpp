#include "platform/box_store/box.h"

#include <QFile>

#include <gtest/gtest.h>

#include "platform/box_store/box_errors.h"
#include "platform/box_store/color_adapter.h"
#include "tests/support/file_size_limit.h"
#include "tests/unit/platform/box_store/box_folder.h"

namespace box_store {
namespace {

using test_support::BoxFolder;
using test_support::frameAround;
using test_support::hexBytes;
using test_support::readFile;
using test_support::writeFile;

TEST(Box, FirstOpenCreatesAnEmptyDataFileAndHoldsTheLock) {
    const BoxFolder folder;
    {
        const auto box = folder.open("settings");
        EXPECT_EQ(readFile(folder.dataPath("settings")), QByteArray());
        EXPECT_TRUE(QFile::exists(folder.lockPath("settings")));
        EXPECT_FALSE(box->get("anything").has_value());
        EXPECT_TRUE(box->keys().empty());
    }
    EXPECT_FALSE(QFile::exists(folder.lockPath("settings")));
}

TEST(Box, APutAppendsItsFrameAndIsVisibleAtOnce) {
    const BoxFolder folder;
    const auto box = folder.open("settings");
    const BoxValue first = BoxValue::text("first");
    const BoxValue list = BoxValue::integerList({3, 1, 2});
    box->put("name", first);
    box->put("keys", list);
    EXPECT_EQ(box->get("name")->asText(), "first");
    EXPECT_EQ(box->get("keys")->asIntegerList(), BoxValue::IntegerList({3, 1, 2}));
    EXPECT_EQ(readFile(folder.dataPath("settings")),
              folder.frame("name", first) + folder.frame("keys", list));
}

TEST(Box, ValuesComeBackAfterARestartWithTheLastWriteOfEachKey) {
    const BoxFolder folder;
    {
        const auto box = folder.open("settings");
        for (int round = 0; round < 20; ++round) {
            box->put("counter", BoxValue::integer(round));
            box->put("colour", BoxValue::record(ArgbColor(0xFF000000U + round)));
        }
        box->put("map", BoxValue::map({{BoxValue::text("a"), BoxValue::text("b")}}));
    }
    const auto reopened = folder.open("settings");
    EXPECT_EQ(reopened->get("counter")->asInteger(), 19);
    EXPECT_EQ(reopened->get("colour")->asRecord<ArgbColor>(), 0xFF000013U);
    EXPECT_EQ(reopened->get("map")->asMap().at(0).value.asText(), "b");
    EXPECT_EQ(reopened->keys(), (std::vector<BoxKey>{std::string("colour"), std::string("counter"),
                                                     std::string("map")}));
}

TEST(Box, AFrameWithoutValueDeletesItsKey) {
    const BoxFolder folder;
    writeFile(folder.dataPath("settings"), folder.frame("gone", BoxValue::integer(1)) +
                                               folder.frame("kept", BoxValue::integer(2)) +
                                               frameAround(hexBytes("01 04 676F6E65")));
    const auto box = folder.open("settings");
    EXPECT_FALSE(box->get("gone").has_value());
    EXPECT_EQ(box->get("kept")->asInteger(), 2);
}

TEST(Box, AFailedWritePutsTheEndBackAndKeepsThePreviousValue) {
    const BoxFolder folder;
    {
        const auto box = folder.open("settings");
        box->put("name", BoxValue::text("first"));
        const QByteArray before = readFile(folder.dataPath("settings"));
        {
            // Room for a small frame, not for a long one.
            const testing_support::FileSizeLimit limit(before.size() + 40);
            EXPECT_THROW(box->put("name", BoxValue::text(std::string(100, 'x'))), BoxWriteError);
            EXPECT_EQ(readFile(folder.dataPath("settings")), before);
            EXPECT_EQ(box->get("name")->asText(), "first");
            // The next write starts where the file ends, not after the lost bytes.
            box->put("other", BoxValue::integer(7));
        }
        EXPECT_EQ(readFile(folder.dataPath("settings")),
                  before + folder.frame("other", BoxValue::integer(7)));
    }
    const auto reopened = folder.open("settings");
    EXPECT_EQ(reopened->get("name")->asText(), "first");
    EXPECT_EQ(reopened->get("other")->asInteger(), 7);
}

TEST(Box, AValueThatCannotBeEncodedChangesNothing) {
    const BoxFolder folder;
    const auto box = folder.open("settings");
    box->put("name", BoxValue::text("first"));
    EXPECT_THROW(box->put("name", BoxValue::record(std::string("no adapter"))), std::logic_error);
    EXPECT_EQ(box->get("name")->asText(), "first");
    EXPECT_EQ(readFile(folder.dataPath("settings")), folder.frame("name", BoxValue::text("first")));
}

// What a box file holds without compaction (every frame) and after it (the
// last frame of each key, in the order they were written).
class WrittenFrames {
public:
    void add(const std::string& key, const QByteArray& frame) {
        m_all += frame;
        std::erase_if(m_last, [&key](const auto& entry) { return entry.first == key; });
        m_last.emplace_back(key, frame);
    }
    const QByteArray& all() const { return m_all; }
    QByteArray lastOfEachKey() const {
        QByteArray bytes;
        for (const auto& [key, frame] : m_last) {
            bytes += frame;
        }
        return bytes;
    }

private:
    QByteArray m_all;
    std::vector<std::pair<std::string, QByteArray>> m_last;
};

// Compaction starts after a write once more than 60 frames are superseded and
// they are more than 15 % of the keys.
TEST(Box, CompactsWhenSupersededFramesPassTheThreshold) {
    const struct {
        int keys;
        int overwritesKept;  // the most overwrites that leave the file as written
    } cases[] = {{1, 60}, {100, 60}, {1000, 150}};
    for (const auto& test : cases) {
        const BoxFolder folder;
        const auto box = folder.open("settings");
        WrittenFrames written;
        const auto put = [&](const std::string& key, std::int64_t value) {
            box->put(key, BoxValue::integer(value));
            written.add(key, folder.frame(key, BoxValue::integer(value)));
        };
        for (int index = 0; index < test.keys; ++index) {
            put("key" + std::to_string(index), index);
        }
        for (int overwrite = 1; overwrite <= test.overwritesKept; ++overwrite) {
            put("key0", -overwrite);
        }
        EXPECT_EQ(readFile(folder.dataPath("settings")), written.all()) << test.keys;

        put("key" + std::to_string(test.keys - 1), 42);
        EXPECT_EQ(readFile(folder.dataPath("settings")), written.lastOfEachKey()) << test.keys;
        EXPECT_FALSE(QFile::exists(folder.compactionPath("settings")));
        // Writes go on at the new end.
        put("key0", 7);
        EXPECT_TRUE(readFile(folder.dataPath("settings"))
                        .endsWith(folder.frame("key0", BoxValue::integer(7))));
        EXPECT_EQ(box->get("key0")->asInteger(), 7);
    }
}

}  // namespace
}  // namespace box_store
