// sendDirect and closeDescriptor on a real loopback connection.
#include <cstring>
#include <vector>
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/socket_io/close_descriptor.h"
#include "platform/socket_io/direct_send.h"
#include "tests/wine/checks.h"

namespace {

struct SocketPair {
    SOCKET sender = INVALID_SOCKET;
    SOCKET receiver = INVALID_SOCKET;
};

// A connection over 127.0.0.1 on a port that the system picks.
SocketPair connectedPair() {
    const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    SocketPair pair;
    pair.sender = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ::connect(pair.sender, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    pair.receiver = ::accept(listener, nullptr, nullptr);
    ::closesocket(listener);
    return pair;
}

void makeNonBlocking(SOCKET socket) {
    u_long on = 1;
    ::ioctlsocket(socket, FIONBIO, &on);
}

}  // namespace

int main() {
    Checks checks("socket_calls_test");
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        checks.expect(false, "Winsock starts");
        return checks.finish();
    }
    const SocketPair pair = connectedPair();
    checks.expect(pair.sender != INVALID_SOCKET && pair.receiver != INVALID_SOCKET,
                  "a loopback connection is made");
    makeNonBlocking(pair.sender);

    const char message[] = "{\"type\":\"ping\"}";
    checks.expect(socket_io::sendDirect(pair.sender, message, sizeof(message)) == sizeof(message),
                  "a small message is taken whole");
    char received[sizeof(message)] = {};
    checks.expect(
        ::recv(pair.receiver, received, sizeof(received), MSG_WAITALL) == sizeof(message) &&
            std::memcmp(received, message, sizeof(message)) == 0,
        "the peer receives the message as sent");

    // The peer reads nothing more: the system's buffer fills, and then a send
    // takes nothing and says so at once instead of waiting.
    const std::vector<char> chunk(64 * 1024, 'x');
    std::int64_t taken = static_cast<std::int64_t>(chunk.size());
    for (int round = 0; round < 4096 && taken == static_cast<std::int64_t>(chunk.size()); ++round) {
        taken = socket_io::sendDirect(pair.sender, chunk.data(),
                                      static_cast<std::int64_t>(chunk.size()));
    }
    checks.expect(taken < static_cast<std::int64_t>(chunk.size()),
                  "a full buffer takes fewer bytes than given");
    checks.expect(socket_io::sendDirect(pair.sender, chunk.data(), 1) == -1 &&
                      ::WSAGetLastError() == WSAEWOULDBLOCK,
                  "a full buffer takes nothing and reports -1 without waiting");

    socket_io::closeDescriptor(pair.receiver);
    char rest[1];
    checks.expect(::recv(pair.receiver, rest, 1, 0) == SOCKET_ERROR,
                  "a closed descriptor is no socket any more");
    checks.expect(socket_io::sendDirect(pair.receiver, message, sizeof(message)) == -1,
                  "sending on a closed descriptor reports -1");

    socket_io::closeDescriptor(pair.sender);
    ::WSACleanup();
    return checks.finish();
}
