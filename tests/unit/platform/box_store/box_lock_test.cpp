#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/box_store/box.h"
#include "platform/box_store/box_errors.h"
#include "tests/unit/platform/box_store/box_folder.h"

namespace box_store {
namespace {

using test_support::BoxFolder;
using test_support::readFile;

// Generous bounds for a process to start or end; no test relies on them.
constexpr int processWaitMs = 30000;

// The helper program holding the box "shared" of a folder in its own process.
class BoxHolder final {
public:
    explicit BoxHolder(const BoxFolder& folder) {
        m_process.start(QStringLiteral(BOX_HOLDER_PATH), {folder.path(), QStringLiteral("shared")});
        m_process.waitForStarted(processWaitMs);
        while (!m_process.canReadLine() && m_process.waitForReadyRead(processWaitMs)) {
        }
        m_firstLine = m_process.readLine().trimmed();
    }
    ~BoxHolder() {
        m_process.kill();
        m_process.waitForFinished(processWaitMs);
    }

    const QByteArray& firstLine() const { return m_firstLine; }
    QProcess& process() { return m_process; }

    // Ends its input, so that it closes the box and ends normally.
    int finish() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(processWaitMs);
        return m_process.exitCode();
    }

private:
    QProcess m_process;
    QByteArray m_firstLine;
};

TEST(BoxLock, ASecondProcessGetsAClearErrorNamingTheDirectory) {
    const BoxFolder folder;
    BoxHolder holder(folder);
    ASSERT_EQ(holder.firstLine(), "open");
    const QByteArray written = readFile(folder.dataPath("shared"));

    try {
        folder.open("shared");
        FAIL() << "opened a box that another process holds";
    } catch (const BoxOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open the box \"shared\" in " +
                                                 folder.path().toStdString() +
                                                 ": it is already open in another process");
    }
    EXPECT_EQ(readFile(folder.dataPath("shared")), written);

    EXPECT_EQ(holder.finish(), 0);
    const auto box = folder.open("shared");
    EXPECT_EQ(box->get("holder")->asText(), "here");
}

TEST(BoxLock, TheLockOfAProcessThatDiedDoesNotBlock) {
    const BoxFolder folder;
    {
        BoxHolder holder(folder);
        ASSERT_EQ(holder.firstLine(), "open");
        holder.process().kill();
        holder.process().waitForFinished(processWaitMs);
    }
    ASSERT_TRUE(QFile::exists(folder.lockPath("shared")));
    const auto box = folder.open("shared");
    EXPECT_EQ(box->get("holder")->asText(), "here");
}

TEST(BoxLock, AProcessCannotTakeABoxThatThisOneHolds) {
    const BoxFolder folder;
    const auto box = folder.open("shared");
    QProcess second;
    second.start(QStringLiteral(BOX_HOLDER_PATH), {folder.path(), QStringLiteral("shared")});
    ASSERT_TRUE(second.waitForFinished(processWaitMs));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains(folder.path().toUtf8()));
    EXPECT_FALSE(box->get("holder").has_value());
    EXPECT_EQ(readFile(folder.dataPath("shared")), QByteArray());
}

}  // namespace
}  // namespace box_store
