#include "platform/socket_io/open_file_limit.h"

namespace socket_io {

// Windows sets no per-process limit of sockets that a program could raise.
std::optional<std::size_t> raiseOpenFileLimit() {
    return std::nullopt;
}

std::optional<std::size_t> openFileLimit() {
    return std::nullopt;
}

}  // namespace socket_io
