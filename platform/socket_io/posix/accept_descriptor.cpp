#include "platform/socket_io/accept_descriptor.h"

#include <cerrno>
#include <sys/socket.h>

namespace socket_io {

AcceptOutcome acceptDescriptor(std::intptr_t listener) {
    const int descriptor = ::accept4(static_cast<int>(listener), nullptr, nullptr, SOCK_CLOEXEC);
    if (descriptor >= 0) {
        return {AcceptOutcome::Kind::accepted, descriptor};
    }
    switch (errno) {
        case EAGAIN:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
            return {AcceptOutcome::Kind::noneWaiting};
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            return {AcceptOutcome::Kind::outOfDescriptors};
        case ECONNABORTED:
        case EINTR:
        case EPROTO:
            return {AcceptOutcome::Kind::lost};
        default:
            return {AcceptOutcome::Kind::failed};
    }
}

}  // namespace socket_io
