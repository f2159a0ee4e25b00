#include "app/utils/localisation.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/utils/translation.h"

namespace app {
namespace {

TEST(StartLanguage, TheRememberedOneElseTheSystemsIfKnownElseEnglish) {
    struct Case {
        const char* remembered;
        QLocale system;
        std::string language;
    };
    const Case cases[] = {
        {"", QLocale(QLocale::Korean, QLocale::SouthKorea), "ko"},
        {"", QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
        {"", QLocale(QLocale::German, QLocale::Germany), "en"},
        {"", QLocale(QLocale::Japanese, QLocale::Japan), "en"},
        {"en", QLocale(QLocale::Korean, QLocale::SouthKorea), "en"},
        {"ko", QLocale(QLocale::French, QLocale::France), "ko"},
        {"fr", QLocale(QLocale::Korean, QLocale::SouthKorea), "ko"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startLanguage(QString::fromUtf8(c.remembered), c.system), c.language)
            << c.remembered << " " << c.system.name().toStdString();
    }
}

TEST(LocalisationTest, SwitchesEveryTextAndRemembersTheChoice) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("ordelle"));
    QCoreApplication::setApplicationName(QStringLiteral("tally_server"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.path());
    {
        QSettings settings;
        rememberedLanguage.setValue(settings, QStringLiteral("ko"));
    }
    {
        Localisation localisation;
        EXPECT_EQ(localisation.language(), "ko");
        EXPECT_EQ(tr("app_title"), "탈리 서버");
        EXPECT_EQ(tr("text_err_max_connection_1", {"4"}),
                  "연결할 수 있는 탈리 라이트 수(4대)를 넘었습니다");
        localisation.setLanguage("en");
        EXPECT_EQ(tr("app_title"), "Tally Server");
        EXPECT_THROW(localisation.setLanguage("fr"), std::invalid_argument);
        EXPECT_EQ(tr("app_title"), "Tally Server");
    }
    // Without a translator the key stands for itself again.
    EXPECT_EQ(tr("app_title"), "app_title");
    Localisation nextStart;
    EXPECT_EQ(nextStart.language(), "en");
}

}  // namespace
}  // namespace app
