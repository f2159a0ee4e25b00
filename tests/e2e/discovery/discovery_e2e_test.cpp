#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/e2e/support/avahi_daemon.h"
#include "tests/e2e/support/child_process.h"
#include "tests/e2e/support/network_namespaces.h"

namespace testing_e2e {
namespace {

using namespace std::chrono_literals;

const QString kServer = QStringLiteral(TALLY_SERVER_PATH);
const QString kLight = QStringLiteral(TALLY_LIGHT_SIM_PATH);

QString phaseLine(const char* phase) {
    return QStringLiteral("next: AsyncData(value: ServerState(networkState: NetworkState.") +
           QString::fromLatin1(phase);
}

// The real server in the "server" namespace and simulated lights in the
// "lan" one. The server keeps its boxes in a temporary directory.
class DiscoveryE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_EQ(namespaces.failure(), "") << namespaces.failure();
    }

    QProcessEnvironment environment(const QString& home) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        // The embedded responder, unless a test gives a bus of its own.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + home + QStringLiteral("/no-bus"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.*=false;tally.*.debug=true"));
        return environment;
    }

    std::unique_ptr<ChildProcess> startServer(const QString& home, const QString& busAddress = {}) {
        QDir().mkpath(home);
        QProcessEnvironment given = environment(home);
        if (!busAddress.isEmpty()) {
            given.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
        }
        return std::make_unique<ChildProcess>(namespaces.server(), kServer, QStringList{}, given);
    }
    std::unique_ptr<ChildProcess> startServer() { return startServer(m_home.path() + "/first"); }

    // A light that finds the server over mDNS and stays for the given time.
    std::unique_ptr<ChildProcess> startLight(const QString& id, int seconds) {
        return std::make_unique<ChildProcess>(
            namespaces.lan(), kLight,
            QStringList{QStringLiteral("--id"), id, QStringLiteral("--duration"),
                        QString::number(seconds)},
            environment(m_home.path() + "/light"));
    }

    static void expectLine(ChildProcess& process, const QString& text,
                           std::chrono::milliseconds timeout, int from = 0) {
        EXPECT_TRUE(process.waitForLine(text, timeout, from).has_value())
            << "no line with \"" << text.toStdString() << "\" in:\n"
            << process.output().right(4000).toStdString();
    }

    // SIGTERM ends the server cleanly within 2 s.
    static void expectCleanEnd(ChildProcess& server) {
        const std::optional<int> exitCode = server.terminate(2s);
        EXPECT_EQ(exitCode, std::optional<int>(0)) << "the server did not end with 0 within 2 s:\n"
                                                   << server.output().right(4000).toStdString();
    }

    NetworkNamespaces namespaces;
    QTemporaryDir m_home;
};

TEST_F(DiscoveryE2E, ALightFindsTheServerAndTheServerFollowsTheCable) {
    std::unique_ptr<ChildProcess> server = startServer();
    expectLine(*server, QStringLiteral("mDNS: the embedded responder"), 10s);
    expectLine(*server, phaseLine("good"), 30s);

    std::unique_ptr<ChildProcess> light = startLight(QStringLiteral("E2E"), 60);
    const std::optional<int> browsing = light->waitForLine(QStringLiteral("browsing"), 20s);
    ASSERT_TRUE(browsing.has_value()) << light->output().toStdString();
    expectLine(*light, QStringLiteral("found the server tally_light_server at 198.18.0.1:5123"),
               20s);
    const std::optional<int> acknowledged = light->waitForLine(QStringLiteral("E2E nickname"), 20s);
    ASSERT_TRUE(acknowledged.has_value()) << light->output().toStdString();
    expectLine(*server, QStringLiteral("deviceState: DeviceState.inactive"), 10s);
    std::printf("figure: browse to handshake_ack1: %lld ms\n",
                static_cast<long long>(light->timeOf(*acknowledged) - light->timeOf(*browsing)));

    // The cable out: both hosts stop.
    int mark = server->lineCount();
    namespaces.setServerLink(false);
    expectLine(*server, phaseLine("noInternetConnection"), 10s, mark);
    EXPECT_GE(server->count(QStringLiteral("DNS host has stopped")), 1);

    // The cable back in: a reboot, then good about 12 seconds later, with the
    // light marked disconnected.
    mark = server->lineCount();
    const qint64 linkUp = server->sinceStart();
    namespaces.setServerLink(true);
    const std::optional<int> rebooting = server->waitForLine(phaseLine("rebootHosting"), 10s, mark);
    ASSERT_TRUE(rebooting.has_value()) << server->output().right(4000).toStdString();
    const std::optional<int> good = server->waitForLine(phaseLine("good"), 30s, *rebooting);
    ASSERT_TRUE(good.has_value()) << server->output().right(4000).toStdString();
    std::printf("figure: link up to good: %lld ms\n",
                static_cast<long long>(server->timeOf(*good) - linkUp));
    EXPECT_GE(server->timeOf(*good) - linkUp, 11'000);
    // Every light is marked disconnected: none is counted active any more.
    const std::optional<int> count =
        server->waitForLine(QStringLiteral("[ activeTallyLightCountProvider ]"), 0s, *rebooting);
    ASSERT_TRUE(count.has_value()) << server->output().right(4000).toStdString();
    EXPECT_EQ(server->line(*count + 2), QStringLiteral("next: 0"));

    // A light that comes now hand-shakes again.
    std::unique_ptr<ChildProcess> again = startLight(QStringLiteral("E2E"), 60);
    expectLine(*again, QStringLiteral("E2E nickname"), 30s);

    // The end of the server: the light's browser sees the service go.
    const int lightMark = again->lineCount();
    expectCleanEnd(*server);
    expectLine(*again, QStringLiteral("lost the server tally_light_server"), 10s, lightMark);
}

TEST_F(DiscoveryE2E, ATakenPortIsRetriedEveryFiveSecondsUntilFree) {
    // Another program holds the data port in the server's namespace.
    auto holder = std::make_unique<ChildProcess>(
        namespaces.server(), QStringLiteral("python3"),
        QStringList{QStringLiteral("-c"), QStringLiteral("import socket,time\n"
                                                         "s=socket.socket()\n"
                                                         "s.bind(('0.0.0.0',5123))\n"
                                                         "s.listen()\n"
                                                         "print('holding',flush=True)\n"
                                                         "time.sleep(60)")},
        QProcessEnvironment::systemEnvironment());
    expectLine(*holder, QStringLiteral("holding"), 10s);

    std::unique_ptr<ChildProcess> server = startServer();
    const std::optional<int> down = server->waitForLine(phaseLine("dataHostDown"), 30s);
    ASSERT_TRUE(down.has_value()) << server->output().right(4000).toStdString();
    // The retry comes 5 s later as a reboot of its own.
    const std::optional<int> retry = server->waitForLine(phaseLine("rebootHosting"), 15s, *down);
    ASSERT_TRUE(retry.has_value()) << server->output().right(4000).toStdString();
    const std::optional<int> downAgain =
        server->waitForLine(phaseLine("dataHostDown"), 15s, *retry);
    ASSERT_TRUE(downAgain.has_value()) << server->output().right(4000).toStdString();
    // A data-host retry: 5 seconds, then the 2-second pause.
    const qint64 between = server->timeOf(*downAgain) - server->timeOf(*down);
    std::printf("figure: between two data-host attempts: %lld ms\n",
                static_cast<long long>(between));
    EXPECT_GE(between, 6'500);

    holder.reset();
    expectLine(*server, phaseLine("good"), 20s, *downAgain);
    expectCleanEnd(*server);
}

TEST_F(DiscoveryE2E, ASecondServerOnTheMachineDoesNotAdvertiseAgain) {
    std::unique_ptr<ChildProcess> first = startServer();
    expectLine(*first, phaseLine("good"), 30s);
    std::unique_ptr<ChildProcess> second = startServer(m_home.path() + "/second");
    const std::optional<int> down = second->waitForLine(phaseLine("dataHostDown"), 30s);
    ASSERT_TRUE(down.has_value()) << second->output().right(4000).toStdString();
    // It found the first one's advertisement on its own address.
    EXPECT_EQ(second->count(QStringLiteral("DNS host has started")), 0)
        << second->output().right(4000).toStdString();
    EXPECT_GE(second->count(QStringLiteral("Service resolved : {name: tally_light_server,")), 1);
    expectCleanEnd(*second);
    // The first one still advertises and serves.
    std::unique_ptr<ChildProcess> light = startLight(QStringLiteral("E2E"), 30);
    expectLine(*light, QStringLiteral("found the server tally_light_server at 198.18.0.1:5123"),
               20s);
}

TEST_F(DiscoveryE2E, ALightFindsTheServerThroughTheSystemDaemonAlsoAfterItsRestart) {
    AvahiDaemon daemon(namespaces.server(), m_home.path());
    ASSERT_EQ(daemon.failure(), "");
    std::unique_ptr<ChildProcess> server =
        startServer(m_home.path() + "/first", daemon.busAddress());
    expectLine(*server, QStringLiteral("mDNS: the system's avahi-daemon"), 10s);
    expectLine(*server, phaseLine("good"), 30s);

    std::unique_ptr<ChildProcess> light = startLight(QStringLiteral("E2E"), 60);
    expectLine(*light, QStringLiteral("found the server tally_light_server at 198.18.0.1:5123"),
               20s);
    expectLine(*light, QStringLiteral("E2E nickname"), 20s);

    // The daemon restarts, taking the service with it: the server advertises again through the
    // new one, and a light that comes now finds it.
    daemon.stopDaemon();
    daemon.startDaemon();
    ASSERT_EQ(daemon.failure(), "");
    std::unique_ptr<ChildProcess> later = startLight(QStringLiteral("E2F"), 60);
    expectLine(*later, QStringLiteral("found the server tally_light_server at 198.18.0.1:5123"),
               30s);

    // The end of the server withdraws the service from the new daemon too.
    const int lightMark = later->lineCount();
    expectCleanEnd(*server);
    expectLine(*later, QStringLiteral("lost the server tally_light_server"), 10s, lightMark);
}

}  // namespace
}  // namespace testing_e2e
