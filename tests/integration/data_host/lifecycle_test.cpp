// Starting and stopping the data host, closing all light connections, and the progress lines.

#include <algorithm>
#include <string>
#include <vector>

#include <QTcpServer>

#include <gtest/gtest.h>

#include "ordelle/logics/socket_manager.h"
#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

namespace data_host_testing {
namespace {

using ordelle::TallyProtocols;

using DataHostLifecycleTest = DataHostFixture;

// Stopping closes the listener only: lights already connected keep being served and pinged.
TEST_F(DataHostLifecycleTest, StopClosesTheListenerButNotTheLights) {
    const quint16 port = m_host.port();
    EXPECT_NE(port, 0);
    const auto light = connectLight("A1");

    ASSERT_EQ(runToEnd(m_host.stop()), nullptr);
    EXPECT_FALSE(m_host.isRunning());
    EXPECT_EQ(m_host.port(), 0);
    const RawPeer latecomer(port);
    ASSERT_TRUE(waitUntil([&] { return latecomer.isClosed(); }));
    const std::size_t pings = pingsReceived(*light);
    ASSERT_TRUE(waitUntil([&] { return pingsReceived(*light) >= pings + 2; }));
    EXPECT_TRUE(light->isConnected());

    ASSERT_EQ(runToEnd(m_host.start()), nullptr);
    EXPECT_TRUE(m_host.isRunning());
    const auto second = connectLight("B1");
    EXPECT_TRUE(second->isConnected());
    EXPECT_TRUE(m_events.disconnected().empty());
}

TEST_F(DataHostLifecycleTest, StartingAgainReplacesTheListener) {
    ASSERT_EQ(runToEnd(m_host.start()), nullptr);
    EXPECT_TRUE(m_host.isRunning());
    const auto light = connectLight("A1");
    EXPECT_TRUE(light->isConnected());
}

// A port that another holder has: the failure reaches the caller and the host stays stopped.
TEST_F(DataHostLifecycleTest, APortInUseFailsTheStart) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, 0));
    app::DataHost host(
        m_events, m_timings, holder.serverPort(), [] { return 4; }, connectionSetUnderTest());
    testing_support::CapturedMessages captured;

    const std::exception_ptr failure = runToEnd(host.start());
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), ordelle::SocketError);
    EXPECT_FALSE(host.isRunning());
    EXPECT_EQ(captured.lines(), (QStringList{
                                    "startServerSocket() called",
                                    "startServerSocket() The bound address is already in use",
                                    "stopSocket() called",
                                    "stopSocket() done",
                                }));
}

// Closing all connections reports no light (the caller marks them all at once), and closes the
// connections in their grace time too.
TEST_F(DataHostLifecycleTest, StopAllSocketsClosesEveryConnectionQuietly) {
    const auto first = connectLight("A1");
    const auto second = connectLight("B1");
    const auto idle = connectPeer();

    ASSERT_EQ(runToEnd(m_host.stopAllSockets()), nullptr);
    ASSERT_TRUE(waitUntil(
        [&] { return !first->isConnected() && !second->isConnected() && idle->isClosed(); }));
    testing_support::CapturedMessages captured;
    m_host.sendMessageToClient("A1", messageBytes("A1", TallyProtocols::pong));
    runEventLoopFor(2 * m_timings.pingInterval);
    EXPECT_TRUE(m_events.disconnected().empty());
    EXPECT_TRUE(captured.startingWith("socket send error").isEmpty());

    const auto again = connectLight("A1");
    ASSERT_TRUE(waitUntil([&] { return pingsReceived(*again) >= 1; }));
}

// One "block received" line per block handled, valid or not, and "connection ended" when
// a light closes its end.
TEST_F(DataHostLifecycleTest, WritesItsProgressLines) {
    testing_support::CapturedMessages captured;
    const auto peer = connectPeer();
    peer->write(messageBytes("P1", TallyProtocols::handshake, {{{"device_id", "P1"}}}) +
                R"({"id":"P1","type":"bogus"}{"id":"","type":"pong"})");
    ASSERT_TRUE(waitUntil([&] { return captured.startingWith("block received").size() == 3; }));
    EXPECT_TRUE(captured.startingWith("connection").isEmpty());

    peer->close();
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    EXPECT_EQ(captured.startingWith("connection ended").size(), 1);
    EXPECT_TRUE(captured.startingWith("connection failed").isEmpty());
}

// The connections the host ends itself are written once each, as those the peer ends: a
// handshake refused at the limit, a ping left unanswered.
TEST_F(DataHostLifecycleTest, WritesTheEndOfConnectionsItDestroysItself) {
    m_maxConnection = 1;
    tally_sim::LightBehaviour silentBehaviour;
    silentBehaviour.answerPings = false;
    const auto silent = connectLight("S1", silentBehaviour);
    testing_support::CapturedMessages captured;
    const auto refused = connectPeer();
    refused->write(messageBytes("R1", TallyProtocols::handshake, {{{"device_id", "R1"}}}));
    ASSERT_TRUE(waitUntil([&] { return refused->isClosed(); }));
    EXPECT_EQ(captured.startingWith("connection ended").size(), 1);

    ASSERT_TRUE(waitUntil([&] { return !silent->isConnected(); }));
    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    runEventLoopFor(m_timings.pingInterval);
    EXPECT_EQ(captured.startingWith("connection ended").size(), 2);
    EXPECT_TRUE(captured.startingWith("connection failed").isEmpty());
}

}  // namespace
}  // namespace data_host_testing
