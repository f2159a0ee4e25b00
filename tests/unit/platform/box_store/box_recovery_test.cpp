#include <string>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/box_store/box.h"
#include "platform/box_store/box_errors.h"
#include "platform/box_store/color_adapter.h"
#include "tests/support/captured_messages.h"
#include "tests/support/file_size_limit.h"
#include "tests/unit/platform/box_store/box_folder.h"

namespace box_store {
namespace {

using test_support::BoxFolder;
using test_support::frameAround;
using test_support::hexBytes;
using test_support::readFile;
using test_support::writeFile;

// Three frames; the last is the one a crash may have cut or damaged.
class DamagedTail : public ::testing::Test {
protected:
    DamagedTail()
        : m_intact(folder.frame("name", BoxValue::text("Cam 1")) +
                   folder.frame("keys", BoxValue::integerList({97, 98}))),
          m_last(folder.frame("live_color", BoxValue::record(ArgbColor{0xFF4CAF50}))) {}

    // Opens a box file made of the intact frames and the given tail, and checks
    // that it holds the intact frames only and has been cut back to them.
    void expectOnlyTheIntactFrames(const QByteArray& tail, const std::string& what) {
        QFile::remove(damagedPath());
        writeFile(folder.dataPath("box"), m_intact + tail);
        {
            const auto box = folder.open("box");
            EXPECT_EQ(box->get("name")->asText(), "Cam 1") << what;
            EXPECT_EQ(box->get("keys")->asIntegerList(), BoxValue::IntegerList({97, 98})) << what;
            EXPECT_FALSE(box->get("live_color").has_value()) << what;
        }
        EXPECT_EQ(readFile(folder.dataPath("box")), m_intact) << what;
        if (!tail.isEmpty()) {
            EXPECT_EQ(readFile(damagedPath()), m_intact + tail) << what;
        }
    }

    QString damagedPath() const { return folder.dataPath("box") + QStringLiteral(".damaged"); }

    const BoxFolder folder;
    const QByteArray m_intact;
    const QByteArray m_last;
};

TEST_F(DamagedTail, ALastFrameCutAtAnyByteIsCutOff) {
    for (qsizetype length = 0; length < m_last.size(); ++length) {
        expectOnlyTheIntactFrames(m_last.first(length), "cut at " + std::to_string(length));
    }
}

TEST_F(DamagedTail, ALastFrameWithAFlippedBitIsCutOff) {
    for (qsizetype bit = 0; bit < m_last.size() * 8; ++bit) {
        QByteArray damaged = m_last;
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
        expectOnlyTheIntactFrames(damaged, "bit " + std::to_string(bit));
    }
}

// A damaged frame ends what counts: frames after it are not trusted either.
TEST_F(DamagedTail, FramesAfterADamagedOneAreCutOffWithIt) {
    QByteArray damaged = m_last;
    damaged[10] = static_cast<char>(damaged[10] ^ 0x01);
    expectOnlyTheIntactFrames(damaged + m_last, "damaged frame before a good one");
}

TEST_F(DamagedTail, AWholeLastFrameCounts) {
    writeFile(folder.dataPath("box"), m_intact + m_last);
    const auto box = folder.open("box");
    EXPECT_EQ(box->get("live_color")->asRecord<ArgbColor>(), 0xFF4CAF50U);
    EXPECT_EQ(readFile(folder.dataPath("box")), m_intact + m_last);
    EXPECT_FALSE(QFile::exists(damagedPath()));
}

// One bad checksum in the middle cuts off every newer frame: the file as it was is kept beside
// the box, one copy, the later damage in place of the earlier one.
TEST_F(DamagedTail, TheDamagedFileIsKeptBesideTheBoxBeforeItIsCut) {
    QByteArray damaged = m_last;
    damaged[10] = static_cast<char>(damaged[10] ^ 0x01);
    const QByteArray newer = folder.frame("name", BoxValue::text("Cam 2"));
    const QByteArray first = m_intact + damaged + newer;
    writeFile(folder.dataPath("box"), first);
    testing_support::CapturedMessages messages;
    folder.open("box");
    EXPECT_EQ(readFile(folder.dataPath("box")), m_intact);
    EXPECT_EQ(readFile(damagedPath()), first);
    ASSERT_EQ(messages.lines().size(), 1);
    EXPECT_TRUE(messages.lines().front().contains(damagedPath()))
        << messages.lines().front().toStdString();

    const QByteArray second = m_intact + m_last.first(7);
    writeFile(folder.dataPath("box"), second);
    folder.open("box");
    EXPECT_EQ(readFile(damagedPath()), second);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("box.*")}, QDir::Files),
              QStringList({QStringLiteral("box.hive"), QStringLiteral("box.hive.damaged")}));
}

// Without room for the copy nothing is cut: the box does not open, and the file stays whole.
TEST_F(DamagedTail, WithoutRoomForTheCopyNothingIsCut) {
    QByteArray damaged = m_last;
    damaged[10] = static_cast<char>(damaged[10] ^ 0x01);
    const QByteArray bytes =
        m_intact + damaged + folder.frame("notes", BoxValue::text(std::string(1000, 'n')));
    writeFile(folder.dataPath("box"), bytes);
    {
        const testing_support::FileSizeLimit limit(static_cast<rlim_t>(bytes.size() - 1));
        try {
            folder.open("box");
            ADD_FAILURE() << "the box opened";
        } catch (const BoxOpenError& error) {
            EXPECT_TRUE(std::string(error.what()).find("cannot be kept") != std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(readFile(folder.dataPath("box")), bytes);
    EXPECT_FALSE(QFile::exists(damagedPath()));
}

// A frame whose checksum matches was written that way: the box does not open,
// and nothing of the file is lost.
TEST(UnreadableFrame, FailsTheOpeningClearlyAndLeavesTheFile) {
    const struct {
        const char* keyAndValue;
        const char* reason;
    } cases[] = {
        {"01 01 6B 2D 00", "Unknown value type byte 45: no adapter is registered for type id 13."},
        {"01 01 6B 07 00000000", "Unknown value type byte 7."},
        {"02 01 6B 01 000000000000F03F", "Unknown key type byte 2."},
        {"01 01 6B 06 02000000 000000000000F03F", "Not enough bytes available."},
        {"01 05 6B", "Not enough bytes available."},
    };
    for (const auto& test : cases) {
        const BoxFolder folder;
        const QByteArray bytes =
            folder.frame("good", BoxValue::integer(1)) + frameAround(hexBytes(test.keyAndValue));
        writeFile(folder.dataPath("box"), bytes);
        const std::string expected =
            "Cannot open the box \"box\" in " + folder.path().toStdString() + ": " + test.reason;
        // Twice: the failed attempt released the lock.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                folder.open("box");
                ADD_FAILURE() << test.keyAndValue;
            } catch (const BoxOpenError& error) {
                EXPECT_EQ(error.what(), expected);
            }
        }
        EXPECT_EQ(readFile(folder.dataPath("box")), bytes) << test.keyAndValue;
        EXPECT_FALSE(QFile::exists(folder.lockPath("box")));
    }
}

}  // namespace
}  // namespace box_store
