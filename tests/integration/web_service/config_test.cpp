#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/controllers/data_message_controller.h"
#include "app/providers/config_provider.h"
#include "app/providers/server_provider.h"
#include "app/utils/box_manager.h"
#include "app/utils/settings.h"
#include "ordelle/logics/http_manager.h"
#include "ordelle/logics/pref_manager.h"
#include "platform/connectivity/fake_connectivity.h"
#include "tests/integration/web_service/local_https_server.h"
#include "tests/integration/web_service/outcome.h"
#include "tests/integration/web_service/test_authority.h"
#include "tests/support/captured_messages.h"
#include "tests/support/quiet_network.h"

namespace web_service_testing {
namespace {

using namespace std::chrono_literals;
using app::Config;
using app::ServerConfig;
using app::Version;

// A data host that always starts, and notes when it does.
class StartingLights final : public app::LightConnections {
public:
    explicit StartingLights(std::vector<std::string>& events) : m_events(events) {}

    QCoro::Task<void> start() override {
        m_running = true;
        m_events.emplace_back("data host started");
        co_return;
    }
    QCoro::Task<void> stop() override {
        m_running = false;
        co_return;
    }
    bool isRunning() const override { return m_running; }
    QCoro::Task<void> stopAllSockets() override { co_return; }
    void sendMessageToClient(const std::string&, const QByteArray&) override {}
    void updatePongTime(const std::string&) override {}

private:
    std::vector<std::string>& m_events;
    bool m_running = false;
};

std::string versionAnswer(const std::string& min) {
    return R"({"body": {"result": true, "version": {"server": {"min": ")" + min +
           R"(", "latest": "1.3"}}}})";
}

// The configuration against a local HTTPS service, with the settings in a temporary
// store and the machine's connectivity in the test's hand. It starts offline, so the
// check that the first read starts sends nothing.
class ConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { authority = std::make_unique<TestAuthority>(); }
    static void TearDownTestSuite() { authority.reset(); }

    void SetUp() override {
        ASSERT_TRUE(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        // The store has a file only once the program has a name, as the program gives itself.
        QCoreApplication::setOrganizationName(QStringLiteral("ordelle"));
        QCoreApplication::setApplicationName(QStringLiteral("tally_server"));
        m_service = std::make_unique<LocalHttpsServer>(authority->localhost());
        useServiceAt(m_service->baseUrl());
    }

    void TearDown() override {
        m_container.reset();
        m_service.reset();
    }

    static void useServiceAt(const QUrl& base) {
        QSettings settings;
        app::settings::serviceBaseUrl.setValue(settings, base.toString());
    }

    Config& config() {
        if (!m_container) {
            m_container = std::make_unique<state::Container>();
            m_container->overrideWith(ordelle::httpManagerProvider, [](state::Ref&) {
                return std::make_unique<ordelle::HttpManager>(
                    ordelle::MyHttpOverrides({.timeout = 2s})
                        .withExtraAuthorities({authority->certificate()}));
            });
            m_container->overrideWith(app::configProvider, [this](state::Ref& ref) {
                return std::make_unique<Config>(ref, [this] { return connected; });
            });
        }
        return m_container->notifier(app::configProvider);
    }

    // A new process: a new container over the same settings.
    void restart() { m_container.reset(); }

    // Runs a check; the failure it ended with, if any.
    std::exception_ptr check() { return runToEnd(config().initConfig()); }

    LocalHttpsServer& service() { return *m_service; }
    state::Container& container() { return *m_container; }

    bool connected = false;
    static std::unique_ptr<TestAuthority> authority;

private:
    QTemporaryDir m_settings;
    std::unique_ptr<LocalHttpsServer> m_service;
    std::unique_ptr<state::Container> m_container;
};

std::unique_ptr<TestAuthority> ConfigTest::authority;

TEST_F(ConfigTest, TheMinimumVersionDecidesWhetherTheProgramIsTooOld) {
    struct Case {
        std::string min;
        bool fails;
        bool isVersionOld;
    };
    const Case cases[] = {
        {"1.0", false, false}, {"0.9", false, false},  {"1.1", false, true},
        {"2", false, true},    {"1.0.1", true, false},
    };
    for (const Case& c : cases) {
        restart();
        EXPECT_EQ(config().serverConfig(), ServerConfig()) << c.min;
        service().setAnswer({.body = QByteArray::fromStdString(versionAnswer(c.min))});
        connected = true;
        const std::exception_ptr failure = check();
        connected = false;

        const ServerConfig& now = config().serverConfig();
        EXPECT_EQ(static_cast<bool>(failure), c.fails) << c.min;
        EXPECT_EQ(now.isInited(), !c.fails) << c.min;
        EXPECT_EQ(now.isVersionOld(), c.isVersionOld) << c.min;
        EXPECT_EQ(now.currentVersion(), "1.0");
        if (!c.fails) {
            EXPECT_EQ(now.version(), (Version{.min = c.min, .latest = "1.3"})) << c.min;
        }
    }
    EXPECT_EQ(service().received().size(), std::size(cases));
    EXPECT_EQ(service().received().front().path, "/prod/api/v1");
}

TEST_F(ConfigTest, AnAnswerThatIsNoSuccessFailsTheCheck) {
    struct Case {
        const char* answer;
        std::optional<std::int64_t> apiCode;  // nothing: a failure other than the service's
        std::string apiMessage;
    };
    const Case cases[] = {
        {R"({"body": {"result": false}, "error": {"code": 401, "message": "x"}})", 401, "x"},
        {R"({"error": "x"})", 0, ""},
        {R"({"body": {"result": "true", "version": {"server": {"min": "1.0", "latest": "1.3"}}}})",
         std::nullopt, ""},
        {R"({"body": {"result": true}})", std::nullopt, ""},
    };
    config();
    connected = true;
    for (const Case& c : cases) {
        service().setAnswer({.body = c.answer});
        const std::exception_ptr failure = check();
        ASSERT_TRUE(failure) << c.answer;
        const std::optional<ordelle::ApiException> api = failureAs<ordelle::ApiException>(failure);
        EXPECT_EQ(api.has_value(), c.apiCode.has_value()) << c.answer;
        if (api && c.apiCode) {
            EXPECT_EQ(api->code(), *c.apiCode) << c.answer;
            EXPECT_EQ(api->message(), c.apiMessage) << c.answer;
            EXPECT_EQ(api->name(), "");
        }
        EXPECT_FALSE(config().serverConfig().isInited()) << c.answer;
        EXPECT_FALSE(config().serverConfig().version()) << c.answer;
    }
}

TEST_F(ConfigTest, AServiceOutOfReachFailsTheCheckWithHostNotFound) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    useServiceAt(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(probe.serverPort())));
    probe.close();
    config();
    connected = true;
    const std::optional<ordelle::LogicException> failure =
        failureAs<ordelle::LogicException>(check());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), -120);
    EXPECT_EQ(failure->name(), "HostNotFoundExceptipon");
    EXPECT_FALSE(config().serverConfig().isInited());
}

TEST_F(ConfigTest, WithoutNetworkNothingIsSentAndTheStoredAliasIsTaken) {
    ASSERT_TRUE(ordelle::setPreference(ordelle::AppPreferences::alias, "dev"));
    service().setAnswer({.body = QByteArray::fromStdString(versionAnswer("1.0"))});
    EXPECT_FALSE(check());
    QTest::qWait(50);
    EXPECT_TRUE(service().received().empty());
    EXPECT_EQ(config().serverConfig(), ServerConfig().withAlias("dev"));
}

TEST_F(ConfigTest, TheFirstReadStartsTheCheck) {
    service().setAnswer({.body = QByteArray::fromStdString(versionAnswer("1.1"))});
    connected = true;
    Config& started = config();
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.serverConfig().isInited(); }, 10'000));
    EXPECT_TRUE(started.serverConfig().isVersionOld());
    EXPECT_EQ(service().received().size(), 1U);
}

TEST_F(ConfigTest, ToggleAliasSwitchesStoresAndReachesTheNextCheck) {
    service().setAnswer({.body = QByteArray::fromStdString(versionAnswer("1.0"))});
    EXPECT_EQ(config().serverConfig().alias(), "prod");

    config().toggleAlias();
    EXPECT_EQ(config().serverConfig().alias(), "dev");
    EXPECT_EQ(ordelle::getPreference(ordelle::AppPreferences::alias),
              ordelle::PreferenceValue(std::string("dev")));

    // The next start asks the "dev" deployment.
    restart();
    config();
    connected = true;
    ASSERT_FALSE(check());
    ASSERT_EQ(service().received().size(), 1U);
    EXPECT_EQ(service().received().back().path, "/dev/api/v1");
    EXPECT_EQ(config().serverConfig().alias(), "dev");
    EXPECT_TRUE(config().serverConfig().isInited());

    // Toggling keeps what the check found, and goes back to "prod".
    config().toggleAlias();
    EXPECT_EQ(config().serverConfig(),
              ServerConfig().answered("prod", false, Version{.min = "1.0", .latest = "1.3"}));
    ASSERT_FALSE(check());
    EXPECT_EQ(service().received().back().path, "/prod/api/v1");
}

// A deployment that the service does not have is never asked: the check goes to "prod".
TEST_F(ConfigTest, AnAliasThatIsNeitherProdNorDevReadsAsProd) {
    ASSERT_TRUE(ordelle::setPreference(ordelle::AppPreferences::alias, "staging"));
    config();
    connected = true;
    service().setAnswer({.body = QByteArray::fromStdString(versionAnswer("1.0"))});
    ASSERT_FALSE(check());
    ASSERT_EQ(service().received().size(), 1U);
    EXPECT_EQ(service().received().back().path, "/prod/api/v1");
    EXPECT_EQ(config().serverConfig().alias(), "prod");
    config().toggleAlias();
    EXPECT_EQ(config().serverConfig().alias(), "dev");
    EXPECT_EQ(ordelle::getPreference(ordelle::AppPreferences::alias),
              ordelle::PreferenceValue(std::string("dev")));
}

// The server on a network that comes and goes, with the check as its step before the reboot.
class ServerStartTest : public ConfigTest {
protected:
    app::Server& server() {
        config();
        if (!container().exists(app::serverProvider)) {
            container().overrideWith(app::boxManagerProvider, [this](state::Ref&) {
                auto boxes = std::make_unique<app::BoxManager>();
                boxes->openBoxes(m_boxes.path());
                return boxes;
            });
            container().overrideWith(app::serverProvider, [this](state::Ref& ref) {
                app::ServerHosts hosts = m_network.hosts(ref, [this](app::DataHostEvents&) {
                    return std::make_unique<StartingLights>(events);
                });
                hosts.watchConnectivity = m_connectivity.factory();
                hosts.initConfigUnlessInited = [this] {
                    return notedCheck();
                };
                return std::make_unique<app::Server>(
                    ref, hosts,
                    app::Timings{.hostRestartPause = 5ms, .hostRetryDelay = 20ms, .mdnsScan = 5ms});
            });
            container().read(app::dataMessageControllerProvider);
        }
        return container().notifier(app::serverProvider);
    }

    // The network comes (after going, when it was there): whether the server then
    // reached good.
    bool start() {
        if (m_online) {
            m_connectivity.report(connectivity::ConnectionKind::none);
            if (!QTest::qWaitFor(
                    [this] { return phase() == app::NetworkState::noInternetConnection; }, 5'000)) {
                return false;
            }
        }
        m_online = true;
        m_connectivity.report(connectivity::ConnectionKind::ethernet);
        return QTest::qWaitFor(
            [this] { return !server().state().isLoading() && phase() == app::NetworkState::good; },
            10'000);
    }

    // Whether a check that the server started has ended.
    bool checkEnded() { return std::ranges::find(events, "check ended") != events.end(); }

    // What the server did, in order: its data host's starts, and its checks.
    std::vector<std::string> events;

private:
    app::NetworkState phase() { return server().serverState().networkState(); }

    QCoro::Task<void> notedCheck() {
        events.emplace_back("check started");
        co_await app::initConfigUnlessInited(config());
        events.emplace_back("check ended");
    }

    QTemporaryDir m_boxes;
    testing_support::QuietNetwork m_network;
    connectivity::FakeConnectivity m_connectivity;
    bool m_online = false;
};

TEST_F(ServerStartTest, AFailedCheckDoesNotHoldTheServerUp) {
    struct Case {
        Answer answer;
        const char* what;
    };
    const Case cases[] = {
        {{.contentType = "text/html", .body = "<html></html>"}, "an HTML page"},
        {{.body = R"({"error": {"code": 500, "message": "down"}})"}, "an error answer"},
        {{.body = {}, .silent = true}, "no answer"},
    };
    for (const Case& c : cases) {
        restart();
        connected = false;
        server();
        connected = true;
        service().setAnswer(c.answer);
        events.clear();
        testing_support::CapturedMessages messages;
        EXPECT_TRUE(start()) << c.what;
        ASSERT_TRUE(QTest::qWaitFor([this] { return checkEnded(); }, 10'000)) << c.what;
        EXPECT_FALSE(config().serverConfig().isInited()) << c.what;
        EXPECT_EQ(messages.startingWith(QStringLiteral("version check failed")).size(), 1)
            << c.what << ": " << messages.lines().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ServerStartTest, TheCheckRunsAgainOnlyWhileItHasNotSucceeded) {
    server();
    connected = true;
    service().setAnswer({.contentType = "text/html", .body = "<html></html>"});
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checkEnded(); }, 10'000));
    service().setAnswer({.body = QByteArray::fromStdString(versionAnswer("1.0"))});
    events.clear();
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checkEnded(); }, 10'000));
    EXPECT_TRUE(config().serverConfig().isInited());
    const std::size_t sent = service().received().size();
    events.clear();
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checkEnded(); }, 10'000));
    EXPECT_EQ(service().received().size(), sent);
}

// The data host starts while the service has not answered yet: the lights never wait for it.
TEST_F(ServerStartTest, ASlowCheckDoesNotHoldTheDataHostBack) {
    server();
    connected = true;
    service().setAnswer({.body = {}, .silent = true});
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checkEnded(); }, 10'000));
    EXPECT_EQ(events,
              (std::vector<std::string>{"check started", "data host started", "check ended"}));
    EXPECT_EQ(service().received().size(), 1U);
    EXPECT_FALSE(config().serverConfig().isInited());
}

}  // namespace
}  // namespace web_service_testing
