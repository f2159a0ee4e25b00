#include "ordelle/logics/socket_manager.h"

#include <limits>

#include <QHostAddress>
#include <QLoggingCategory>
#include <QString>

namespace ordelle {
namespace {

Q_LOGGING_CATEGORY(lcSocket, "tally.socket")

}  // namespace

SocketManager& SocketManager::instance() {
    static SocketManager manager;
    return manager;
}

QCoro::Task<socket_io::DescriptorListener*> SocketManager::startServerSocket(quint16 port) {
    qCDebug(lcSocket).noquote() << "startServerSocket() called";
    if (const auto shared = m_listeners.find(port); port != 0 && shared != m_listeners.end()) {
        ++shared->second.users;
        qCDebug(lcSocket).noquote() << "startServerSocket() done";
        co_return shared->second.listener.get();
    }
    auto listener = std::make_unique<socket_io::DescriptorListener>();
    // Qt's own backlog of 50 would turn away a crowd of lights reconnecting after a reboot; the
    // system caps this at its own maximum.
    listener->setListenBacklogSize(std::numeric_limits<int>::max());
    if (!listener->open(QHostAddress::AnyIPv4, port)) {
        const QString failure = listener->errorString();
        qCDebug(lcSocket).noquote() << "startServerSocket() " + failure;
        stopSocket({});
        throw SocketError(failure.toStdString());
    }
    socket_io::DescriptorListener* const opened = listener.get();
    m_listeners.emplace(opened->serverPort(), SharedListener{std::move(listener), 1});
    qCDebug(lcSocket).noquote() << "startServerSocket() done";
    co_return opened;
}

void SocketManager::stopSocket(Socket socket) {
    qCDebug(lcSocket).noquote() << "stopSocket() called";
    if (QTcpServer* const* listener = std::get_if<QTcpServer*>(&socket); listener && *listener) {
        stopListener(*listener);
    } else if (const auto* connection = std::get_if<socket_io::HeldConnection>(&socket);
               connection && connection->set) {
        connection->set->close(connection->id);
    }
    qCDebug(lcSocket).noquote() << "stopSocket() done";
}

void SocketManager::stopListener(QTcpServer* listener) {
    for (auto entry = m_listeners.begin(); entry != m_listeners.end(); ++entry) {
        if (entry->second.listener.get() == listener) {
            if (--entry->second.users == 0) {
                listener->close();
                m_listeners.erase(entry);
            }
            return;
        }
    }
    qCDebug(lcSocket).noquote() << "stopSocket() error: the listener is not open";
}

}  // namespace ordelle
