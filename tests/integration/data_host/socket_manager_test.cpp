#include "ordelle/logics/socket_manager.h"

#include <optional>

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "platform/socket_io/connection_set.h"
#include "platform/socket_io/descriptor_listener.h"
#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

namespace data_host_testing {
namespace {

using ordelle::SocketManager;

QTcpServer* startListener(quint16 port) {
    QTcpServer* listener = nullptr;
    const std::exception_ptr failure =
        runToEnd([](quint16 wanted, QTcpServer*& opened) -> QCoro::Task<void> {
            opened = co_await SocketManager::instance().startServerSocket(wanted);
        }(port, listener));
    EXPECT_EQ(failure, nullptr);
    return listener;
}

bool accepts(quint16 port) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    return client.waitForConnected(5000);
}

// Within the process a port is shared: it stays open until its last user stops it.
TEST(SocketManager, SharesAPortWithinTheProcess) {
    QTcpServer* const first = startListener(0);
    ASSERT_NE(first, nullptr);
    const quint16 port = first->serverPort();
    EXPECT_EQ(first->serverAddress(), QHostAddress(QHostAddress::AnyIPv4));
    QTcpServer* const second = startListener(port);
    EXPECT_EQ(second, first);

    SocketManager::instance().stopSocket(first);
    EXPECT_TRUE(accepts(port));
    SocketManager::instance().stopSocket(second);
    EXPECT_FALSE(accepts(port));
}

TEST(SocketManager, WritesItsProgressLines) {
    testing_support::CapturedMessages captured;
    QTcpServer* const listener = startListener(0);
    SocketManager::instance().stopSocket({});
    SocketManager::instance().stopSocket(listener);
    QTcpServer stranger;
    SocketManager::instance().stopSocket(&stranger);
    EXPECT_EQ(captured.lines(), (QStringList{
                                    "startServerSocket() called",
                                    "startServerSocket() done",
                                    "stopSocket() called",
                                    "stopSocket() done",
                                    "stopSocket() called",
                                    "stopSocket() done",
                                    "stopSocket() called",
                                    "stopSocket() error: the listener is not open",
                                    "stopSocket() done",
                                }));
}

// Reports nothing: the test reads what the peer sees.
class IgnoredConnectionEvents final : public socket_io::ConnectionEvents {
public:
    void onReceived(socket_io::ConnectionId, QByteArrayView) override {}
    void onEnded(socket_io::ConnectionId, const QString&) override {}
};

TEST(SocketManager, DestroysAConnectionAtOnce) {
    socket_io::DescriptorListener listener;
    ASSERT_TRUE(listener.open(QHostAddress::LocalHost, 0));
    IgnoredConnectionEvents events;
    const auto connections = socket_io::makeConnectionSet(events);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    std::optional<qintptr> descriptor;
    ASSERT_TRUE(waitUntil([&] { return (descriptor = listener.takeAccepted()).has_value(); }));
    const socket_io::ConnectionId connection = connections->adopt(*descriptor);

    SocketManager::instance().stopSocket(socket_io::HeldConnection{connections.get(), connection});
    EXPECT_EQ(connections->size(), 0u);
    EXPECT_NE(connections->send(connection, "never sent"), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(client.bytesAvailable(), 0);
}

}  // namespace
}  // namespace data_host_testing
