#include <memory>

#include <QCoroTask>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "platform/mdns/linux/avahi_client_stack.h"
#include "platform/mdns/linux/avahi_core_stack.h"
#include "platform/mdns/linux/avahi_mdns.h"
#include "tests/e2e/support/avahi_daemon.h"
#include "tests/e2e/support/network_namespaces.h"
#include "tests/integration/mdns/linux/browsing.h"

namespace mdns {
namespace {

// Whether a light's machine finds the server's service now: a responder of its own, with
// nothing cached from before, browses until it has resolved it.
bool aLightResolvesTheServer() {
    AvahiMDns light(makeAvahiCoreStack());
    for (const BrowserEvent& event : browseUntil(light, 1)) {
        if (event.kind == BrowserEventKind::resolved &&
            event.service.name == "tally_light_server" && event.service.port == 5123) {
            return true;
        }
    }
    return false;
}

// The system's avahi-daemon for real: the daemon and a bus of its own in the "server" namespace.
// This process reaches the daemon over the bus (a socket file, which a network namespace does
// not hide) and browses as a light's machine from the "lan" namespace.
class AvahiDaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(namespaces.failure(), "");
        ASSERT_TRUE(directory.isValid());
        daemon = std::make_unique<testing_e2e::AvahiDaemon>(namespaces.server(), directory.path());
        ASSERT_EQ(daemon->failure(), "");
        ASSERT_TRUE(namespaces.enterLan());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", daemon->busAddress().toUtf8());
    }

    testing_e2e::NetworkNamespaces namespaces;
    QTemporaryDir directory;
    std::unique_ptr<testing_e2e::AvahiDaemon> daemon;
};

TEST_F(AvahiDaemonTest, TheAdvertisementComesBackWithTheDaemon) {
    std::unique_ptr<AvahiStack> daemonStack = makeAvahiClientStack();
    ASSERT_NE(daemonStack, nullptr);
    AvahiMDns server(std::move(daemonStack));
    const std::unique_ptr<Advertisement> advertisement =
        server.createAdvertisement("tally_light_server", "_dns-service._tcp", 5123);
    QCoro::waitFor(advertisement->ready());
    QCoro::waitFor(advertisement->start());
    ASSERT_TRUE(aLightResolvesTheServer());

    // The old daemon says goodbye for the service as it ends: the network forgets it.
    daemon->stopDaemon();
    daemon->startDaemon();
    ASSERT_EQ(daemon->failure(), "");
    EXPECT_TRUE(aLightResolvesTheServer());
    EXPECT_TRUE(advertisement->isReady());
}

// A bus without the daemon: the machine has no responder of its own, and the program brings its
// embedded one rather than wait for a daemon that may never come.
TEST_F(AvahiDaemonTest, ABusWithoutTheDaemonIsNoStack) {
    daemon->stopDaemon();
    ASSERT_EQ(daemon->failure(), "");
    EXPECT_EQ(makeAvahiClientStack(), nullptr);
}

}  // namespace
}  // namespace mdns
