#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "platform/mdns/linux/avahi_core_stack.h"
#include "platform/mdns/linux/avahi_mdns.h"
#include "tests/integration/mdns/linux/browsing.h"
#include "tests/support/linux/private_network.h"

namespace mdns {
namespace {

using testing_support::ip;

// Two embedded responders in one private network namespace with a veth
// pair: what one advertises, the other finds, as two machines would.
class AvahiCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::enterPrivateNetwork();
        ASSERT_FALSE(HasFatalFailure());
        ip({"link", "add", "tsrv0", "type", "veth", "peer", "name", "tlan0"});
        ip({"addr", "add", "198.18.0.1/24", "dev", "tsrv0"});
        ip({"link", "set", "tsrv0", "up"});
        ip({"link", "set", "tlan0", "up"});
        ASSERT_FALSE(HasFatalFailure());
    }

    static std::unique_ptr<AvahiMDns> makeStack() {
        return std::make_unique<AvahiMDns>(makeAvahiCoreStack());
    }
};

TEST_F(AvahiCoreTest, AnAdvertisementIsFoundResolvedAndLookedUp) {
    std::unique_ptr<AvahiMDns> server = makeStack();
    std::unique_ptr<AvahiMDns> light = makeStack();
    std::unique_ptr<Advertisement> advertisement =
        server->createAdvertisement("tally_light_server", "_dns-service._tcp", 5123);
    QCoro::waitFor(advertisement->ready());
    QCoro::waitFor(advertisement->start());
    EXPECT_TRUE(advertisement->isReady());

    const std::vector<BrowserEvent> events = browseUntil(*light, 1);
    std::optional<ServiceInfo> resolved;
    for (const BrowserEvent& event : events) {
        if (event.kind == BrowserEventKind::resolved) {
            resolved = event.service;
        }
    }
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(resolved->name, "tally_light_server");
    EXPECT_EQ(resolved->type, "_dns-service._tcp");
    EXPECT_EQ(resolved->port, 5123);
    ASSERT_TRUE(resolved->host.has_value());
    EXPECT_TRUE(resolved->host->ends_with(".local")) << *resolved->host;

    const std::vector<std::string> addresses = QCoro::waitFor(light->lookupHost(*resolved->host));
    EXPECT_EQ(addresses, std::vector<std::string>{"198.18.0.1"});
    auto lookUpNowhere = [](MDns& stack) -> QCoro::Task<bool> {
        try {
            co_await stack.lookupHost("nowhere-at-all.local");
        } catch (const std::exception&) {
            co_return true;
        }
        co_return false;
    };
    EXPECT_TRUE(QCoro::waitFor(lookUpNowhere(*light)));
}

TEST_F(AvahiCoreTest, ATakenNameIsRenamedAndAStoppedOneIsLost) {
    std::unique_ptr<AvahiMDns> first = makeStack();
    std::unique_ptr<AvahiMDns> second = makeStack();
    std::unique_ptr<Advertisement> one =
        first->createAdvertisement("tally_light_server", "_dns-service._tcp", 5123);
    QCoro::waitFor(one->ready());
    QCoro::waitFor(one->start());
    // Another port, so that the two records really conflict.
    std::unique_ptr<Advertisement> two =
        second->createAdvertisement("tally_light_server", "_dns-service._tcp", 5124);
    QCoro::waitFor(two->ready());
    QCoro::waitFor(two->start());
    EXPECT_TRUE(two->isReady());

    std::unique_ptr<AvahiMDns> light = makeStack();
    // Each name once, whichever interfaces it is seen on.
    std::set<std::string> names;
    std::set<std::string> lost;
    std::unique_ptr<Browser> browser = light->createBrowser("_dns-service._tcp");
    QCoro::waitFor(browser->ready());
    browser->start([&](const BrowserEvent& event) {
        if (event.kind == BrowserEventKind::found) {
            names.insert(event.service.name);
        } else if (event.kind == BrowserEventKind::lost) {
            lost.insert(event.service.name);
        }
    });
    QElapsedTimer waited;
    waited.start();
    while (names.size() < 2 && waited.elapsed() < 15'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(names, (std::set<std::string>{"tally_light_server", "tally_light_server (2)"}));

    // A stopped advertisement says goodbye: the browser loses it at once.
    QCoro::waitFor(two->stop());
    EXPECT_FALSE(two->isReady());
    waited.restart();
    while (lost.empty() && waited.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(lost, std::set<std::string>{"tally_light_server (2)"});
}

TEST(NextServiceName, CountsUpTheSuffix) {
    EXPECT_EQ(nextServiceName("tally_light_server"), "tally_light_server (2)");
    EXPECT_EQ(nextServiceName("tally_light_server (2)"), "tally_light_server (3)");
    EXPECT_EQ(nextServiceName("tally_light_server (x)"), "tally_light_server (x) (2)");
    EXPECT_EQ(nextServiceName("a (99999999)"), "a (99999999) (2)");
}

}  // namespace
}  // namespace mdns
