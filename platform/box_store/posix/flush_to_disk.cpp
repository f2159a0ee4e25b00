#include "platform/box_store/flush_to_disk.h"

#include <fcntl.h>
#include <unistd.h>

namespace box_store {

bool flushToDisk(QFile& file) {
    return ::fsync(file.handle()) == 0;
}

void flushDirectoryToDisk(const QString& directory) {
    const int handle = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

}  // namespace box_store
