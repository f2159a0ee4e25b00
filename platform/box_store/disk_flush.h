#pragma once

namespace box_store {

// The system calls behind flushToDisk, free of Qt so that the Windows cross
// build compiles and tests them. The descriptor is a C run-time file
// descriptor, as QFile::handle() gives it.
bool flushDescriptorToDisk(int descriptor);

// The directory's path in the system's own encoding.
void flushDirectoryPathToDisk(const char* directory);

}  // namespace box_store
