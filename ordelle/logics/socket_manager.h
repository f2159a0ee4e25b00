#pragma once

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <variant>

#include <QCoroTask>
#include <QTcpServer>
#include <QtGlobal>

#include "platform/socket_io/connection_set.h"
#include "platform/socket_io/descriptor_listener.h"

namespace ordelle {

// Opening a listening socket failed; what() is the system's reason.
class SocketError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What stopSocket takes: nothing, a listener from startServerSocket, or a connection of a set.
using Socket = std::variant<std::monostate, QTcpServer*, socket_io::HeldConnection>;

// Opens and closes the server's sockets, and writes the progress lines that tell an operator
// what happened to them.
class SocketManager final {
public:
    static SocketManager& instance();

    SocketManager(const SocketManager&) = delete;
    SocketManager& operator=(const SocketManager&) = delete;

    // A listener on the port of every IPv4 address of the machine; port 0 takes a free one. It
    // hands over what it accepts as bare descriptors, for a connection set to adopt. A port that
    // this process already listens on is shared: the same listener comes back, and it stays open
    // until each of its users has stopped it. Fails with SocketError when the port cannot be
    // bound, for instance because another program holds it.
    QCoro::Task<socket_io::DescriptorListener*> startServerSocket(quint16 port);

    // Closes a listener once every user has stopped it, or destroys a connection at once without
    // sending what it still holds. Does nothing for nothing. Never fails. A listener must not be
    // stopped from one of its own signals, since the last stop deletes it.
    void stopSocket(Socket socket);

private:
    struct SharedListener {
        std::unique_ptr<socket_io::DescriptorListener> listener;
        int users = 0;
    };

    SocketManager() = default;

    void stopListener(QTcpServer* listener);

    // By the port they listen on.
    std::unordered_map<quint16, SharedListener> m_listeners;
};

}  // namespace ordelle
