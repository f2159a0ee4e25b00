#include "platform/socket_io/direct_send.h"

#include <climits>
#include <winsock2.h>

namespace socket_io {

// Qt's sockets are non-blocking on Windows too, so send() never waits.
qint64 sendDirect(qintptr descriptor, const char* data, qint64 size) {
    const int length = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    const int sent = ::send(static_cast<SOCKET>(descriptor), data, length, 0);
    return sent == SOCKET_ERROR ? -1 : static_cast<qint64>(sent);
}

}  // namespace socket_io
