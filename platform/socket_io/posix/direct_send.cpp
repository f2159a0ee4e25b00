#include "platform/socket_io/direct_send.h"

#include <sys/socket.h>

namespace socket_io {

std::int64_t sendDirect(std::intptr_t descriptor, const char* data, std::int64_t size) {
    // A peer that has gone must not end the process with SIGPIPE.
    const ssize_t sent = ::send(static_cast<int>(descriptor), data, static_cast<size_t>(size),
                                MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent < 0 ? -1 : static_cast<std::int64_t>(sent);
}

}  // namespace socket_io
