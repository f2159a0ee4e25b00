#include <optional>
#include <string>

#include <QFile>

#include <gtest/gtest.h>

#include "platform/box_store/box.h"
#include "tests/unit/platform/box_store/box_folder.h"

namespace box_store {
namespace {

using test_support::BoxFolder;
using test_support::readFile;
using test_support::writeFile;

constexpr int keyCount = 3;
constexpr int rounds = 10;  // 30 frames: below the threshold, so nothing compacts by itself

std::string keyName(int index) {
    return "key" + std::to_string(index);
}

// The files that a compaction leaves behind when the process dies at each of
// its steps: the data file before (old) or after (new) the compaction, and
// the compaction file whole or in part.
class CompactionCrash : public ::testing::Test {
protected:
    void SetUp() override {
        {
            const auto box = folder.open("box");
            for (int round = 0; round < rounds; ++round) {
                for (int index = 0; index < keyCount; ++index) {
                    box->put(keyName(index), BoxValue::integer(round * 100 + index));
                }
            }
        }
        m_old = readFile(folder.dataPath("box"));
        folder.open("box")->compact();
        m_new = readFile(folder.dataPath("box"));
        ASSERT_LT(m_new.size(), m_old.size());
    }

    void leave(const std::optional<QByteArray>& data, const std::optional<QByteArray>& compaction) {
        QFile::remove(folder.dataPath("box"));
        QFile::remove(folder.compactionPath("box"));
        if (data) {
            writeFile(folder.dataPath("box"), *data);
        }
        if (compaction) {
            writeFile(folder.compactionPath("box"), *compaction);
        }
    }

    void expectEveryLastValue(const std::string& what) {
        {
            const auto box = folder.open("box");
            for (int index = 0; index < keyCount; ++index) {
                const std::optional<BoxValue> value = box->get(keyName(index));
                ASSERT_TRUE(value.has_value()) << what;
                EXPECT_EQ(value->asInteger(), (rounds - 1) * 100 + index) << what;
            }
        }
        EXPECT_TRUE(QFile::exists(folder.dataPath("box"))) << what;
        EXPECT_FALSE(QFile::exists(folder.compactionPath("box"))) << what;
    }

    const BoxFolder folder;
    QByteArray m_old;
    QByteArray m_new;
};

TEST_F(CompactionCrash, BeforeTheCompactionFileExists) {
    leave(m_old, std::nullopt);
    expectEveryLastValue("old data file only");
}

TEST_F(CompactionCrash, WhileTheCompactionFileIsWritten) {
    for (qsizetype length = 0; length < m_new.size(); ++length) {
        leave(m_old, m_new.first(length));
        expectEveryLastValue("compaction file cut at " + std::to_string(length));
    }
}

TEST_F(CompactionCrash, BeforeTheCompactionFileReplacesTheDataFile) {
    leave(m_old, m_new);
    expectEveryLastValue("both files whole");
    EXPECT_EQ(readFile(folder.dataPath("box")), m_old);
}

TEST_F(CompactionCrash, AfterTheDataFileWasReplaced) {
    leave(m_new, std::nullopt);
    expectEveryLastValue("new data file only");
}

// Where replacing a file means removing it first, a crash in between leaves
// the compaction file alone.
TEST_F(CompactionCrash, BetweenRemovingTheDataFileAndRenamingTheCompaction) {
    leave(std::nullopt, m_new);
    expectEveryLastValue("compaction file only");
    EXPECT_EQ(readFile(folder.dataPath("box")), m_new);
}

TEST_F(CompactionCrash, WithNeitherFileTheBoxOpensEmpty) {
    leave(std::nullopt, std::nullopt);
    EXPECT_TRUE(folder.open("box")->keys().empty());
    EXPECT_EQ(readFile(folder.dataPath("box")), QByteArray());
}

TEST_F(CompactionCrash, TheCompactedFileHoldsTheLastFrameOfEachKey) {
    QByteArray expected;
    for (int index = 0; index < keyCount; ++index) {
        expected += folder.frame(keyName(index), BoxValue::integer((rounds - 1) * 100 + index));
    }
    EXPECT_EQ(m_new, expected);
}

}  // namespace
}  // namespace box_store
