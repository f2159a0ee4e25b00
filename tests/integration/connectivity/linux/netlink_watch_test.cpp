#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "app/utils/server_ip_entries.h"
#include "platform/connectivity/connectivity_watch.h"
#include "platform/connectivity/read_interface_facts.h"
#include "tests/support/linux/private_network.h"

namespace connectivity {
namespace {

using testing_support::ip;

// Runs the loop until `done` holds, or 5 s; says whether it holds.
bool runLoopUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return done();
}

// The real watch in a network namespace of the test's own, with a veth pair
// whose ends the test sets up and down as a cable would.
class NetlinkWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::enterPrivateNetwork();
        if (HasFatalFailure()) {
            return;
        }
        m_watch = watchConnectivity([this](ConnectionKind kind) {
            heard.push_back(kind);
            // What the window's address list shows when it refreshes on this report.
            listed = app::serverIpEntries(app::listNetworkInterfaces());
        });
    }

    void waitForReports(std::size_t count) {
        ASSERT_TRUE(runLoopUntil([&] { return heard.size() >= count; }))
            << "heard " << heard.size() << " reports of " << count;
    }

    // The kernel gives a link its carrier a moment after both ends are up. A
    // test that adds an address after that knows which of the two a report is for.
    void waitForCarrier(const std::string& name) {
        ASSERT_TRUE(runLoopUntil([&] {
            return std::ranges::any_of(readInterfaceFacts(), [&](const InterfaceFacts& facts) {
                return facts.name == name && facts.running;
            });
        })) << name
            << " has no carrier";
    }

    // The link tsrv0, up with its carrier (its peer tlan0 up too) and no address yet.
    void bringUpCabledLink() {
        ip({"link", "add", "tsrv0", "type", "veth", "peer", "name", "tlan0"});
        ip({"link", "set", "tsrv0", "up"});
        ip({"link", "set", "tlan0", "up"});
        waitForCarrier("tsrv0");
    }

    std::vector<ConnectionKind> heard;
    std::vector<std::string> listed;

private:
    std::unique_ptr<ConnectivityWatch> m_watch;
};

TEST_F(NetlinkWatchTest, ReportsTheCurrentConnectionOnceAndThenEachChange) {
    ASSERT_FALSE(HasFatalFailure());
    waitForReports(1);
    EXPECT_EQ(heard, std::vector<ConnectionKind>{ConnectionKind::none});

    // Without a carrier the address makes no connection, but it is reported.
    ip({"link", "add", "tsrv0", "type", "veth", "peer", "name", "tlan0"});
    ip({"addr", "add", "198.18.0.1/24", "dev", "tsrv0"});
    waitForReports(2);
    EXPECT_EQ(heard.back(), ConnectionKind::none);

    ip({"link", "set", "tsrv0", "up"});
    ip({"link", "set", "tlan0", "up"});
    waitForReports(3);
    EXPECT_EQ(heard.back(), ConnectionKind::ethernet);

    // The far end going down takes the carrier away.
    ip({"link", "set", "tlan0", "down"});
    waitForReports(4);
    EXPECT_EQ(heard.back(), ConnectionKind::none);

    ip({"link", "set", "tlan0", "up"});
    waitForReports(5);
    EXPECT_EQ(heard.back(), ConnectionKind::ethernet);

    // An address of the other family changes nothing the server cares about.
    ip({"addr", "add", "2001:db8::1/64", "dev", "tsrv0"});
    ip({"link", "set", "tsrv0", "down"});
    waitForReports(6);
    EXPECT_EQ(heard, (std::vector<ConnectionKind>{ConnectionKind::none, ConnectionKind::none,
                                                  ConnectionKind::ethernet, ConnectionKind::none,
                                                  ConnectionKind::ethernet, ConnectionKind::none}));
}

TEST_F(NetlinkWatchTest, AnInterfaceWithoutIPv4IsNoConnection) {
    ASSERT_FALSE(HasFatalFailure());
    waitForReports(1);
    bringUpCabledLink();
    // Up with a carrier, but without an address: still no connection, so nothing new.
    EXPECT_EQ(heard, std::vector<ConnectionKind>{ConnectionKind::none});

    ip({"addr", "add", "198.18.0.1/24", "dev", "tsrv0"});
    waitForReports(2);
    EXPECT_EQ(heard, (std::vector<ConnectionKind>{ConnectionKind::none, ConnectionKind::ethernet}));
}

// The connection stays Ethernet throughout; only the addresses change, and the
// window's list of them must follow.
TEST_F(NetlinkWatchTest, ReportsAnAddressThatComesOrGoesOnTheSameConnection) {
    ASSERT_FALSE(HasFatalFailure());
    waitForReports(1);
    bringUpCabledLink();
    ip({"addr", "add", "198.18.0.1/24", "dev", "tsrv0"});
    waitForReports(2);
    EXPECT_EQ(heard.back(), ConnectionKind::ethernet);
    EXPECT_EQ(listed, std::vector<std::string>{"tsrv0: 198.18.0.1"});

    // Another subnet: deleting the first address then leaves this one in place.
    ip({"addr", "add", "198.18.1.1/24", "dev", "tsrv0"});
    waitForReports(3);
    EXPECT_EQ(listed, (std::vector<std::string>{"tsrv0: 198.18.0.1", "tsrv0: 198.18.1.1"}));

    ip({"addr", "del", "198.18.0.1/24", "dev", "tsrv0"});
    waitForReports(4);
    EXPECT_EQ(listed, std::vector<std::string>{"tsrv0: 198.18.1.1"});
    EXPECT_EQ(heard,
              (std::vector<ConnectionKind>{ConnectionKind::none, ConnectionKind::ethernet,
                                           ConnectionKind::ethernet, ConnectionKind::ethernet}));
}

}  // namespace
}  // namespace connectivity
