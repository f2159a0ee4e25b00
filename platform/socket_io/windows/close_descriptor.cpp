#include "platform/socket_io/close_descriptor.h"

#include <winsock2.h>

namespace socket_io {

void closeDescriptor(std::intptr_t descriptor) {
    ::closesocket(static_cast<SOCKET>(descriptor));
}

}  // namespace socket_io
