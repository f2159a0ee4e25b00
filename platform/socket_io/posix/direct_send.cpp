#include "platform/socket_io/direct_send.h"

#include <sys/socket.h>

namespace socket_io {

qint64 sendDirect(qintptr descriptor, const char* data, qint64 size) {
    // A peer that has gone must not end the process with SIGPIPE.
    const ssize_t sent = ::send(static_cast<int>(descriptor), data, static_cast<size_t>(size),
                                MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent < 0 ? -1 : static_cast<qint64>(sent);
}

}  // namespace socket_io
