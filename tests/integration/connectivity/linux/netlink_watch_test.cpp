#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "platform/connectivity/connectivity_watch.h"
#include "tests/support/linux/private_network.h"

namespace connectivity {
namespace {

using testing_support::ip;

// The real watch in a network namespace of the test's own, with a veth pair
// whose ends the test sets up and down as a cable would.
class NetlinkWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::enterPrivateNetwork();
        if (HasFatalFailure()) {
            return;
        }
        m_watch = watchConnectivity([this](ConnectionKind kind) { heard.push_back(kind); });
    }

    // Runs the loop until the listener has heard `count` reports, or 5 s.
    void waitForReports(std::size_t count) {
        QElapsedTimer waited;
        waited.start();
        while (heard.size() < count && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        ASSERT_GE(heard.size(), count);
    }

    std::vector<ConnectionKind> heard;

private:
    std::unique_ptr<ConnectivityWatch> m_watch;
};

TEST_F(NetlinkWatchTest, ReportsTheCurrentConnectionOnceAndThenEachChange) {
    ASSERT_FALSE(HasFatalFailure());
    waitForReports(1);
    EXPECT_EQ(heard, std::vector<ConnectionKind>{ConnectionKind::none});

    ip({"link", "add", "tsrv0", "type", "veth", "peer", "name", "tlan0"});
    ip({"addr", "add", "198.18.0.1/24", "dev", "tsrv0"});
    ip({"link", "set", "tsrv0", "up"});
    ip({"link", "set", "tlan0", "up"});
    waitForReports(2);
    EXPECT_EQ(heard.back(), ConnectionKind::ethernet);

    // The far end going down takes the carrier away.
    ip({"link", "set", "tlan0", "down"});
    waitForReports(3);
    EXPECT_EQ(heard.back(), ConnectionKind::none);

    ip({"link", "set", "tlan0", "up"});
    waitForReports(4);
    EXPECT_EQ(heard.back(), ConnectionKind::ethernet);

    // An address of the other family changes nothing the server cares about.
    ip({"addr", "add", "2001:db8::1/64", "dev", "tsrv0"});
    ip({"link", "set", "tsrv0", "down"});
    waitForReports(5);
    EXPECT_EQ(heard, (std::vector<ConnectionKind>{ConnectionKind::none, ConnectionKind::ethernet,
                                                  ConnectionKind::none, ConnectionKind::ethernet,
                                                  ConnectionKind::none}));
}

TEST_F(NetlinkWatchTest, AnInterfaceWithoutIPv4IsNoConnection) {
    ASSERT_FALSE(HasFatalFailure());
    waitForReports(1);
    ip({"link", "add", "tsrv0", "type", "veth", "peer", "name", "tlan0"});
    ip({"link", "set", "tsrv0", "up"});
    ip({"link", "set", "tlan0", "up"});
    ip({"addr", "add", "198.18.0.1/24", "dev", "tsrv0"});
    waitForReports(2);
    // Until the address came, the interface did not count.
    EXPECT_EQ(heard, (std::vector<ConnectionKind>{ConnectionKind::none, ConnectionKind::ethernet}));
}

}  // namespace
}  // namespace connectivity
