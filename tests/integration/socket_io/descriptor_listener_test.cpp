#include "platform/socket_io/descriptor_listener.h"

#include <memory>
#include <optional>

#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "tests/integration/data_host/wait.h"

namespace socket_io_testing {
namespace {

using data_host_testing::waitUntil;

TEST(DescriptorListener, HandsOverEachConnectionOnceAndClosesWhatNobodyTook) {
    auto listener = std::make_unique<socket_io::DescriptorListener>();
    ASSERT_TRUE(listener->open(QHostAddress::LocalHost, 0));
    int signalled = 0;
    QObject::connect(listener.get(), &socket_io::DescriptorListener::accepted,
                     [&] { ++signalled; });
    QTcpSocket first;
    QTcpSocket second;
    first.connectToHost(QHostAddress::LocalHost, listener->serverPort());
    second.connectToHost(QHostAddress::LocalHost, listener->serverPort());
    ASSERT_TRUE(waitUntil([&] { return signalled == 2; }));

    const std::optional<qintptr> taken = listener->takeAccepted();
    ASSERT_TRUE(taken.has_value());
    QTcpSocket adopted;
    ASSERT_TRUE(adopted.setSocketDescriptor(*taken));
    // The other one stays with the listener until it goes.
    listener.reset();
    adopted.write("taken");
    EXPECT_TRUE(
        waitUntil([&] { return first.bytesAvailable() == 5 || second.bytesAvailable() == 5; }));
    EXPECT_TRUE(waitUntil([&] {
        return first.state() == QAbstractSocket::UnconnectedState ||
               second.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_TRUE(first.state() == QAbstractSocket::ConnectedState ||
                second.state() == QAbstractSocket::ConnectedState);
}

}  // namespace
}  // namespace socket_io_testing
