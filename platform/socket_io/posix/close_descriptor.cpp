#include "platform/socket_io/close_descriptor.h"

#include <unistd.h>

namespace socket_io {

void closeDescriptor(std::intptr_t descriptor) {
    ::close(static_cast<int>(descriptor));
}

}  // namespace socket_io
