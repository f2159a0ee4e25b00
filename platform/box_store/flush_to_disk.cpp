#include "platform/box_store/flush_to_disk.h"

#include "platform/box_store/disk_flush.h"

namespace box_store {

bool flushToDisk(QFile& file) {
    return flushDescriptorToDisk(file.handle());
}

void flushDirectoryToDisk(const QString& directory) {
    flushDirectoryPathToDisk(QFile::encodeName(directory).constData());
}

}  // namespace box_store
