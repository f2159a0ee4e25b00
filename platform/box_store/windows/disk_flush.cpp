#include "platform/box_store/disk_flush.h"

#include <io.h>
#include <windows.h>

namespace box_store {

bool flushDescriptorToDisk(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
}

// NTFS journals the rename itself; there is no directory handle to flush.
void flushDirectoryPathToDisk(const char*) {}

}  // namespace box_store
