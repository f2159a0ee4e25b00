#include "app/controllers/version_gate.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/utils/settings.h"
#include "ordelle/logics/toast_manager.h"

namespace app {
namespace {

class RecordingToasts final : public ordelle::ToastPresenter {
public:
    void present(const std::string& text, ordelle::ToastType type) override {
        shown.emplace_back(text, type);
    }
    std::vector<std::pair<std::string, ordelle::ToastType>> shown;
};

// Takes the page, refuses it, or fails, as told.
class ScriptedOpener final : public LinkOpener {
public:
    enum class Outcome { opens, refuses, fails };
    explicit ScriptedOpener(Outcome outcome) : m_outcome(outcome) {}

    bool openLink(const QUrl& url) override {
        asked.push_back(url);
        if (m_outcome == Outcome::fails) {
            throw std::runtime_error("no browser");
        }
        return m_outcome == Outcome::opens;
    }
    std::vector<QUrl> asked;

private:
    Outcome m_outcome;
};

class VersionGate : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ordelle"));
        QCoreApplication::setApplicationName(QStringLiteral("tally_server"));
    }

private:
    QTemporaryDir m_settings;
};

TEST_F(VersionGate, ShowsBothVersionsAndLeadsToTheDeploymentsPage) {
    QSettings settings;
    settings::devProductPageUrl.setValue(settings, QStringLiteral("https://dev.example.org/p"));
    const ServerConfig old =
        ServerConfig().answered("prod", true, Version{.min = "1.1", .latest = "1.3"});

    const VersionGateContent content = versionGateContent(old);
    EXPECT_EQ(content.headline, "text_new_update");
    EXPECT_EQ(content.buttonLabel, "btn_download");
    EXPECT_EQ(content.currentVersion, "text_current_version: 1.0");
    EXPECT_EQ(content.latestVersion, "text_latest_version: 1.3");
    EXPECT_EQ(content.productPage, QUrl(QStringLiteral("https://www.ordelle.invalid/tally")));

    for (const char* alias : {"dev", "staging"}) {
        EXPECT_EQ(versionGateContent(old.withAlias(alias)).productPage,
                  QUrl(QStringLiteral("https://dev.example.org/p")))
            << alias;
    }
}

TEST_F(VersionGate, APageThatCannotBeOpenedShowsAnErrorToast) {
    struct Case {
        ScriptedOpener::Outcome outcome;
        bool toast;
    };
    const Case cases[] = {
        {ScriptedOpener::Outcome::opens, false},
        {ScriptedOpener::Outcome::refuses, true},
        {ScriptedOpener::Outcome::fails, true},
    };
    const VersionGateContent content =
        versionGateContent(ServerConfig().answered("prod", true, {.min = "2", .latest = "2"}));
    for (const Case& c : cases) {
        RecordingToasts toasts;
        ordelle::ToastManager manager(&toasts);
        ScriptedOpener opener(c.outcome);
        openProductPage(content, opener, manager);
        ASSERT_EQ(opener.asked.size(), 1U);
        EXPECT_EQ(opener.asked.front(), content.productPage);
        if (c.toast) {
            ASSERT_EQ(toasts.shown.size(), 1U);
            EXPECT_EQ(toasts.shown.front().first, "text_err_open_link");
            EXPECT_EQ(toasts.shown.front().second, ordelle::ToastType::error);
        } else {
            EXPECT_TRUE(toasts.shown.empty());
        }
    }
}

}  // namespace
}  // namespace app
