#pragma once

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QString>

namespace box_store {

// The files of one open box in its directory: the data file, the lock file
// held while the box is open, and the compaction file that exists only while
// the box is being rewritten.
class BoxFiles final {
public:
    static constexpr const char* dataExtension = ".hive";
    static constexpr const char* compactionExtension = ".hivec";
    static constexpr const char* lockExtension = ".lock";
    // The whole data file as it was before its damaged tail was cut off.
    static constexpr const char* damagedExtension = ".hive.damaged";

    // Takes the lock, settles what an interrupted compaction left and opens the
    // data file (created when there is none). Fails with std::runtime_error
    // saying why; the lock is released again then.
    BoxFiles(const QString& directory, const QString& boxName);
    BoxFiles(const BoxFiles&) = delete;
    BoxFiles& operator=(const BoxFiles&) = delete;
    ~BoxFiles() = default;

    // The whole data file as it is on disk.
    QByteArray readAll();
    // Drops everything from the length on: a tail that a crash left damaged. The whole file is
    // kept beside it first, in place of an earlier such copy; when it cannot be kept, nothing is
    // cut and std::runtime_error says why.
    void cutAt(qint64 length);
    // Appends at the end. When that fails, the file ends where it did before
    // and BoxWriteError says why.
    void append(const QByteArray& bytes);
    // Puts the content in the place of the data file, so that a crash at any
    // moment leaves either the old file or the new one whole: the content goes
    // to the compaction file, is flushed to the disk, and only then does the
    // compaction file replace the data file. Fails with BoxWriteError.
    void replaceWith(const QByteArray& content);

    qint64 size() const noexcept { return m_end; }

private:
    QString pathWith(const char* extension) const;
    void takeLock();
    void settleCompactionFile();
    void openDataFile();
    void writeCompactionFile(const QByteArray& content);
    void keepDamagedFile();

    QString m_directory;
    QString m_boxName;
    QLockFile m_lock;
    QFile m_data;
    qint64 m_end = 0;
};

}  // namespace box_store
