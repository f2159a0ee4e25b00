#include "platform/socket_io/accept_descriptor.h"

#include <winsock2.h>

namespace socket_io {

AcceptOutcome acceptDescriptor(std::intptr_t listener) {
    const SOCKET descriptor = ::accept(static_cast<SOCKET>(listener), nullptr, nullptr);
    if (descriptor != INVALID_SOCKET) {
        return {AcceptOutcome::Kind::accepted, static_cast<std::intptr_t>(descriptor)};
    }
    switch (::WSAGetLastError()) {
        case WSAEWOULDBLOCK:
            return {AcceptOutcome::Kind::noneWaiting};
        case WSAEMFILE:
        case WSAENOBUFS:
            return {AcceptOutcome::Kind::outOfDescriptors};
        case WSAECONNRESET:
        case WSAEINTR:
            return {AcceptOutcome::Kind::lost};
        default:
            return {AcceptOutcome::Kind::failed};
    }
}

}  // namespace socket_io
