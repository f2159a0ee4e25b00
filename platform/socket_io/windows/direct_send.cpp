#include "platform/socket_io/direct_send.h"

#include <climits>
#include <winsock2.h>

namespace socket_io {

// Qt's sockets are non-blocking on Windows too, so send() never waits.
std::int64_t sendDirect(std::intptr_t descriptor, const char* data, std::int64_t size) {
    const int length = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    const int sent = ::send(static_cast<SOCKET>(descriptor), data, length, 0);
    return sent == SOCKET_ERROR ? -1 : static_cast<std::int64_t>(sent);
}

}  // namespace socket_io
