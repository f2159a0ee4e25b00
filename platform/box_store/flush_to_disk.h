#pragma once

#include <QFile>
#include <QString>

namespace box_store {

// Waits until the file's written bytes are on the disk itself, not only in
// the system's cache: a compaction may replace the data file only after that.
bool flushToDisk(QFile& file);

// Makes a rename inside the directory last across a power cut, where the
// system needs that. The rename is done either way, so this is best effort.
void flushDirectoryToDisk(const QString& directory);

}  // namespace box_store
