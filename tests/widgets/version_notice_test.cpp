#include <chrono>
#include <memory>

#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "app/routes/working_view.h"
#include "app/utils/settings.h"
#include "app/widgets/version_banner.h"
#include "app/widgets/version_is_too_old.h"
#include "ordelle/logics/http_manager.h"
#include "tests/integration/web_service/local_https_server.h"
#include "tests/integration/web_service/test_authority.h"
#include "tests/support/task_outcome.h"
#include "tests/widgets/window_fixture.h"

namespace app::testing_window {
namespace {

using namespace std::chrono_literals;
using web_service_testing::LocalHttpsServer;
using web_service_testing::TestAuthority;

// The window over a version check that asks a local HTTPS service, which finds this version
// too old.
class VersionNoticeTest : public WindowFixture {
protected:
    static void SetUpTestSuite() { authority = std::make_unique<TestAuthority>(); }
    static void TearDownTestSuite() { authority.reset(); }

    void SetUp() override {
        WindowFixture::SetUp();
        m_service = std::make_unique<LocalHttpsServer>(authority->localhost());
        m_service->setAnswer(
            {.body =
                 R"({"body": {"result": true, "version": {"server": {"min": "1.1", "latest": "1.3"}}}})"});
        QSettings settings;
        settings::serviceBaseUrl.setValue(settings, m_service->baseUrl().toString());
        container().overrideWith(ordelle::httpManagerProvider, [](state::Ref&) {
            return std::make_unique<ordelle::HttpManager>(
                ordelle::MyHttpOverrides({.timeout = 5s})
                    .withExtraAuthorities({authority->certificate()}));
        });
        container().overrideWith(configProvider, [this](state::Ref& ref) {
            return std::make_unique<Config>(ref, [this] { return connected; });
        });
    }

    void TearDown() override {
        WindowFixture::TearDown();
        m_service.reset();
    }

    Config& config() { return container().notifier(configProvider); }
    bool isVersionOld() { return config().serverConfig().isVersionOld(); }

    bool connected = false;
    static std::unique_ptr<TestAuthority> authority;

private:
    std::unique_ptr<LocalHttpsServer> m_service;
};

std::unique_ptr<TestAuthority> VersionNoticeTest::authority;

TEST_F(VersionNoticeTest, TooOldAtStartUpTheGateTakesTheWindow) {
    connected = true;
    server().setNetworkState(NetworkState::good);
    window();
    ASSERT_TRUE(QTest::qWaitFor([this] { return isVersionOld(); }, 10'000));

    EXPECT_EQ(window().view().screen, WindowScreen::versionGate);
    ASSERT_NE(window().versionGate(), nullptr);
    EXPECT_TRUE(window().versionGate()->isVisible());
    EXPECT_EQ(window().workingView(), nullptr);
    EXPECT_EQ(window().versionBanner(), nullptr);
}

TEST_F(VersionNoticeTest, TooOldDuringAShowABannerLeavesTheLightsToTheOperator) {
    server().setNetworkState(NetworkState::good);
    window();
    connect("A");
    connected = true;
    ASSERT_EQ(testing_support::runToEnd(config().initConfig()), nullptr);
    ASSERT_TRUE(isVersionOld());

    EXPECT_EQ(window().view().screen, WindowScreen::working);
    EXPECT_EQ(window().versionGate(), nullptr);
    ASSERT_NE(window().workingView(), nullptr);
    EXPECT_TRUE(window().workingView()->isVisible());
    VersionBanner* banner = window().versionBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->text().contains(QStringLiteral("1.3"))) << banner->text().toStdString();

    // It lasts: a reboot that drops every light brings the working view back, not the gate.
    server().setNetworkState(NetworkState::rebootHosting);
    controller().makeAllTallyLightsDisconnected();
    server().setNetworkState(NetworkState::good);
    EXPECT_EQ(window().view().screen, WindowScreen::working);
    EXPECT_EQ(window().versionGate(), nullptr);
    EXPECT_TRUE(banner->isVisible());

    QTest::mouseClick(banner->downloadButton(), Qt::LeftButton);
    ASSERT_EQ(links.opened.size(), 1U);
    EXPECT_EQ(links.opened.front(), QUrl(settings::productPageUrl.value()));
}

}  // namespace
}  // namespace app::testing_window
