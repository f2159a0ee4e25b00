#include "ordelle/logics/pref_manager.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ordelle {
namespace {

// The preferences in a settings store of their own, in a temporary directory.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_directory.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_directory.path());
        // The store has a file only once the program has a name, as the program gives itself.
        QCoreApplication::setOrganizationName(QStringLiteral("ordelle"));
        QCoreApplication::setApplicationName(QStringLiteral("tally_server"));
    }

private:
    QTemporaryDir m_directory;
};

TEST_F(Preferences, AliasIsStoredUnderItsNameAndReadBack) {
    EXPECT_EQ(preferenceName(AppPreferences::alias), "alias");
    EXPECT_EQ(preferenceType(AppPreferences::alias), PreferenceType::text);
    EXPECT_EQ(getPreference(AppPreferences::alias), std::nullopt);

    ASSERT_TRUE(setPreference(AppPreferences::alias, "dev"));
    EXPECT_EQ(getPreference(AppPreferences::alias), PreferenceValue(std::string("dev")));
    EXPECT_EQ(QSettings().value(QStringLiteral("alias")).toString(), QStringLiteral("dev"));

    ASSERT_TRUE(setPreference(AppPreferences::alias, "prod"));
    EXPECT_EQ(getPreference(AppPreferences::alias), PreferenceValue(std::string("prod")));
}

}  // namespace
}  // namespace ordelle
