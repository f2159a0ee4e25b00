#include "app/utils/settings.h"

#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ordelle/logics/pref_manager.h"
#include "tests/support/captured_messages.h"

namespace app {
namespace {

// The program's settings file, hand-edited: each key as the program reads it.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_directory.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_directory.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ordelle"));
        QCoreApplication::setApplicationName(QStringLiteral("tally_server"));
    }

private:
    QTemporaryDir m_directory;
};

QString storedAlias() {
    const std::optional<ordelle::PreferenceValue> alias =
        ordelle::getPreference(ordelle::AppPreferences::alias);
    return alias ? QString::fromStdString(std::get<std::string>(*alias)) : QStringLiteral("(none)");
}

TEST_F(SettingsFile, AValueOutOfItsRangeReadsAsTheDefaultWithOneWarning) {
    const std::function<QString()> maxConnection = [] {
        return QString::number(settings::maxConnection.value());
    };
    const std::function<QString()> alias = storedAlias;
    const std::function<QString()> serviceBase = [] {
        return settings::httpsServiceBaseUrl();
    };
    const std::function<QString()> productPage = [] {
        return settings::productPageUrl.value();
    };
    const std::function<QString()> devProductPage = [] {
        return settings::devProductPageUrl.value();
    };
    struct Case {
        const char* key;
        const char* stored;  // nullptr: nothing stored
        const std::function<QString()>& read;
        const char* used;
        bool warned;
    };
    const Case cases[] = {
        {"max_connection", nullptr, maxConnection, "4", false},
        {"max_connection", "12", maxConnection, "12", false},
        {"max_connection", "1", maxConnection, "1", false},
        {"max_connection", "1000", maxConnection, "1000", false},
        {"max_connection", "0", maxConnection, "4", true},
        {"max_connection", "-3", maxConnection, "4", true},
        {"max_connection", "1001", maxConnection, "4", true},
        {"max_connection", "4611686018427387905", maxConnection, "4", true},
        {"max_connection", "99999999999999999999", maxConnection, "4", true},
        {"max_connection", "many", maxConnection, "4", true},
        {"alias", nullptr, alias, "(none)", false},
        {"alias", "prod", alias, "prod", false},
        {"alias", "dev", alias, "dev", false},
        {"alias", "staging", alias, "(none)", true},
        {"alias", "Prod", alias, "(none)", true},
        {"service_base_url", nullptr, serviceBase, "https://service.ordelle.invalid", false},
        {"service_base_url", "https://tally.example.org:8443/base/", serviceBase,
         "https://tally.example.org:8443/base", false},
        {"service_base_url", "http://tally.example.org", serviceBase,
         "https://service.ordelle.invalid", true},
        {"service_base_url", "tally.example.org", serviceBase, "https://service.ordelle.invalid",
         true},
        {"service_base_url", "https://", serviceBase, "https://service.ordelle.invalid", true},
        {"product_page_url", nullptr, productPage, "https://www.ordelle.invalid/tally", false},
        {"product_page_url", "https://www.example.org/tally", productPage,
         "https://www.example.org/tally", false},
        {"product_page_url", "http://www.example.org/tally", productPage,
         "https://www.ordelle.invalid/tally", true},
        {"product_page_url", "file:///etc/passwd", productPage, "https://www.ordelle.invalid/tally",
         true},
        {"product_page_url", "javascript:alert(1)", productPage,
         "https://www.ordelle.invalid/tally", true},
        {"dev_product_page_url", "ftp://dev.example.org/tally", devProductPage,
         "https://dev.ordelle.invalid/tally", true},
    };
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 = %2").arg(
            QString::fromUtf8(c.key), c.stored ? QString::fromUtf8(c.stored) : "nothing");
        {
            QSettings store;
            store.clear();
            if (c.stored != nullptr) {
                store.setValue(QString::fromUtf8(c.key), QString::fromUtf8(c.stored));
            }
        }
        testing_support::CapturedMessages messages;
        EXPECT_EQ(c.read(), QString::fromUtf8(c.used)) << what.toStdString();
        ASSERT_EQ(messages.lines().size(), c.warned ? 1 : 0) << what.toStdString();
        if (c.warned) {
            EXPECT_TRUE(messages.lines().front().contains(QString::fromUtf8(c.key)))
                << messages.lines().front().toStdString();
        }
    }
}

// The limit is read at every handshake: a refused value is told of once, and again only after
// the value changed.
TEST_F(SettingsFile, ARefusedValueReadAgainIsToldOfOnce) {
    QSettings store;
    store.setValue(QStringLiteral("max_connection"), QStringLiteral("0"));
    testing_support::CapturedMessages messages;
    for (int handshake = 0; handshake < 3; ++handshake) {
        EXPECT_EQ(settings::maxConnection.value(store), 4);
    }
    EXPECT_EQ(messages.lines().size(), 1);
    store.setValue(QStringLiteral("max_connection"), QStringLiteral("5000"));
    EXPECT_EQ(settings::maxConnection.value(store), 4);
    EXPECT_EQ(settings::maxConnection.value(store), 4);
    EXPECT_EQ(messages.lines().size(), 2);
}

}  // namespace
}  // namespace app
