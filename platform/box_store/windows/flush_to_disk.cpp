#include "platform/box_store/flush_to_disk.h"

#include <io.h>
#include <windows.h>

namespace box_store {

bool flushToDisk(QFile& file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
}

// NTFS journals the rename itself; there is no directory handle to flush.
void flushDirectoryToDisk(const QString&) {}

}  // namespace box_store
