#include "platform/box_store/box_files.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include "platform/box_store/box_errors.h"
#include "platform/box_store/flush_to_disk.h"

Q_LOGGING_CATEGORY(lcBoxes, "tally.boxes")

namespace box_store {
namespace {

// Writes go straight to the system, so that a write that fails is seen at
// once and a later one never follows bytes that only a buffer held.
constexpr QIODevice::OpenMode dataFileMode = QIODevice::ReadWrite | QIODevice::Unbuffered;

std::string text(const QString& string) {
    return string.toStdString();
}

}  // namespace

BoxFiles::BoxFiles(const QString& directory, const QString& boxName)
    : m_directory(directory),
      m_boxName(boxName),
      m_lock(pathWith(lockExtension)),
      m_data(pathWith(dataExtension)) {
    takeLock();
    settleCompactionFile();
    openDataFile();
}

QString BoxFiles::pathWith(const char* extension) const {
    return m_directory + QLatin1Char('/') + m_boxName + QLatin1String(extension);
}

void BoxFiles::takeLock() {
    // Held for as long as the box is open: only a crashed holder's lock (its
    // process is gone) counts as stale, never an old one.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0)) {
        return;
    }
    switch (m_lock.error()) {
        case QLockFile::LockFailedError:
            throw std::runtime_error("it is already open in another process");
        case QLockFile::PermissionError:
            throw std::runtime_error("no permission to create its lock file " +
                                     text(m_lock.fileName()));
        default:
            throw std::runtime_error("its lock file " + text(m_lock.fileName()) +
                                     " cannot be created");
    }
}

// A compaction writes the compaction file whole before it replaces the data
// file. So a data file is always whole: the compaction file beside it is an
// unfinished rewrite and goes. A compaction file alone was finished, and only
// the replacing was cut short.
void BoxFiles::settleCompactionFile() {
    const QString compactionPath = pathWith(compactionExtension);
    if (!QFile::exists(compactionPath)) {
        return;
    }
    if (QFile::exists(m_data.fileName())) {
        if (!QFile::remove(compactionPath)) {
            throw std::runtime_error("the unfinished compaction file " + text(compactionPath) +
                                     " cannot be removed");
        }
    } else if (!QFile::rename(compactionPath, m_data.fileName())) {
        throw std::runtime_error("the compaction file " + text(compactionPath) +
                                 " cannot become the data file");
    }
}

void BoxFiles::openDataFile() {
    if (!m_data.open(dataFileMode)) {
        throw std::runtime_error("its data file " + text(m_data.fileName()) +
                                 " cannot be opened: " + text(m_data.errorString()));
    }
    m_end = m_data.size();
}

QByteArray BoxFiles::readAll() {
    QByteArray bytes;
    if (m_data.seek(0)) {
        bytes = m_data.readAll();
    }
    if (bytes.size() != m_end) {
        throw std::runtime_error("its data file " + text(m_data.fileName()) +
                                 " cannot be read: " + text(m_data.errorString()));
    }
    return bytes;
}

// Only the first damaged frame is known to be bad: the frames after it may be whole, and with
// the copy a person can still get them back.
void BoxFiles::keepDamagedFile() {
    const QByteArray whole = readAll();
    QSaveFile copy(pathWith(damagedExtension));
    // Unbuffered, as the data file: a write that fails is seen by the write, not lost in a flush.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        copy.write(whole) != whole.size() || !copy.commit()) {
        throw std::runtime_error("its damaged file cannot be kept as " + text(copy.fileName()) +
                                 ": " + text(copy.errorString()));
    }
}

void BoxFiles::cutAt(qint64 length) {
    keepDamagedFile();
    if (!m_data.resize(length)) {
        throw std::runtime_error("its damaged tail cannot be cut off: " +
                                 text(m_data.errorString()));
    }
    qCWarning(lcBoxes).noquote() << "the box" << m_boxName << "was damaged after byte" << length
                                 << "of" << m_end << "and is cut there; the whole file is kept in"
                                 << pathWith(damagedExtension);
    m_end = length;
}

void BoxFiles::append(const QByteArray& bytes) {
    if (m_data.isOpen() && m_data.seek(m_end) && m_data.write(bytes) == bytes.size()) {
        m_end += bytes.size();
        return;
    }
    const std::string reason = text(m_data.errorString());
    // Should cutting fail as well, the next write still starts at m_end and
    // covers the partial frame; until then it reads as a damaged tail.
    if (m_data.isOpen()) {
        m_data.resize(m_end);
        m_data.unsetError();
    }
    throw BoxWriteError("Writing to " + text(m_data.fileName()) + " failed: " + reason);
}

void BoxFiles::writeCompactionFile(const QByteArray& content) {
    QFile compaction(pathWith(compactionExtension));
    const bool written = compaction.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         compaction.write(content) == content.size() && compaction.flush() &&
                         flushToDisk(compaction);
    if (!written) {
        const std::string reason = text(compaction.errorString());
        compaction.close();
        compaction.remove();
        throw BoxWriteError("Writing the compaction file " + text(compaction.fileName()) +
                            " failed: " + reason);
    }
}

void BoxFiles::replaceWith(const QByteArray& content) {
    writeCompactionFile(content);
    // Closed first: some systems do not replace a file that is open.
    m_data.close();
    const QString compactionPath = pathWith(compactionExtension);
    std::error_code error;
    std::filesystem::rename(QFileInfo(compactionPath).filesystemFilePath(),
                            QFileInfo(m_data.fileName()).filesystemFilePath(), error);
    if (error) {
        QFile::remove(compactionPath);
        openDataFile();
        throw BoxWriteError("Replacing " + text(m_data.fileName()) +
                            " by its compaction failed: " + error.message());
    }
    flushDirectoryToDisk(m_directory);
    openDataFile();
}

}  // namespace box_store
