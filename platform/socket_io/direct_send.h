#pragma once

#include <cstdint>

namespace socket_io {

// Hands the bytes to the system's socket at once, without waiting: the number
// of bytes the system took (possibly fewer than given), or -1 when it took
// none because of an error or because its buffer is full. Qt buffers every
// write of a connected socket in a 32 KiB chunk that it keeps for the life of
// the connection; writing the few bytes of a message directly spares that.
// Free of Qt, so that the Windows cross build compiles and tests it.
std::int64_t sendDirect(std::intptr_t descriptor, const char* data, std::int64_t size);

}  // namespace socket_io
