#include "app/utils/settings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/captured_messages.h"

namespace app {
namespace {

TEST(ServiceBaseUrl, OnlyAnHttpsAddressIsUsed) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* used;
        bool refused;
    };
    const Case cases[] = {
        {nullptr, "https://service.ordelle.invalid", false},
        {"https://tally.example.org", "https://tally.example.org", false},
        {"https://tally.example.org:8443/base/", "https://tally.example.org:8443/base", false},
        {"http://tally.example.org", "https://service.ordelle.invalid", true},
        {"ftp://tally.example.org", "https://service.ordelle.invalid", true},
        {"https://", "https://service.ordelle.invalid", true},
        {"tally.example.org", "https://service.ordelle.invalid", true},
    };
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    for (const Case& c : cases) {
        QSettings store(directory.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        store.clear();
        if (c.stored != nullptr) {
            settings::serviceBaseUrl.setValue(store, QString::fromUtf8(c.stored));
        }
        testing_support::CapturedMessages messages;
        EXPECT_EQ(settings::httpsServiceBaseUrl(store), QString::fromUtf8(c.used))
            << (c.stored ? c.stored : "nothing");
        EXPECT_EQ(messages.lines().size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_TRUE(messages.lines().front().contains(QStringLiteral("not an https address")));
        }
    }
}

}  // namespace
}  // namespace app
