#include "platform/socket_io/close_descriptor.h"

#include <winsock2.h>

namespace socket_io {

void closeDescriptor(qintptr descriptor) {
    ::closesocket(static_cast<SOCKET>(descriptor));
}

}  // namespace socket_io
