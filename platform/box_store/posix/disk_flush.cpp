#include "platform/box_store/disk_flush.h"

#include <fcntl.h>
#include <unistd.h>

namespace box_store {

bool flushDescriptorToDisk(int descriptor) {
    return ::fsync(descriptor) == 0;
}

void flushDirectoryPathToDisk(const char* directory) {
    const int handle = ::open(directory, O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

}  // namespace box_store
