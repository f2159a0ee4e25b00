// The machine's limit for the round trip: a minimal epoll server that writes back whatever a
// connection sends, with nothing of the tally server's work. Prints "port N" once it listens.
//
//   epoll_echo_server [port]

#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int fail(const char* what) {
    std::perror(what);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(argc > 1 ? std::atoi(argv[1]) : 0));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) < 0 ||
        ::listen(listener, SOMAXCONN) < 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) < 0) {
        return fail("listen");
    }
    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event watched{};
    watched.events = EPOLLIN;
    watched.data.fd = listener;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, listener, &watched);
    std::printf("port %u\n", ntohs(address.sin_port));
    std::fflush(stdout);

    epoll_event ready[256];
    char bytes[16 * 1024];
    for (;;) {
        const int count = ::epoll_wait(epoll, ready, 256, -1);
        for (int index = 0; index < count; ++index) {
            const int fd = ready[index].data.fd;
            if (fd == listener) {
                int accepted = -1;
                while ((accepted = ::accept4(listener, nullptr, nullptr,
                                             SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0) {
                    const int noDelay = 1;
                    ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                    watched.data.fd = accepted;
                    ::epoll_ctl(epoll, EPOLL_CTL_ADD, accepted, &watched);
                }
                continue;
            }
            const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
            if (got <= 0) {
                ::close(fd);
                continue;
            }
            // The echoed messages are as small as the requests: the system takes them at once.
            ::send(fd, bytes, static_cast<size_t>(got), MSG_NOSIGNAL);
        }
    }
}
