#include "platform/error_hook/toolkit_error_hook.h"

#include <ostream>
#include <string>

#include <QLoggingCategory>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "tests/support/captured_messages.h"

namespace errors {
namespace {

Q_LOGGING_CATEGORY(lcQtPlugin, "qt.qpa.plugin")
Q_LOGGING_CATEGORY(lcProgram, "tally.server")

const std::string announcement = "[main] toolkit error caught by the error hook\n";

using Writer = void (*)(const char* text);

struct Case {
    const char* what;
    Writer write;
    const char* text;
    bool announced;
};

// Names the case in the test's name.
void PrintTo(const Case& given, std::ostream* out) {
    *out << given.what;
}

// Qt's categories speak whatever rules the environment sets (the test script silences "qt.*"):
// the table needs them heard, and puts the rules back after.
class ToolkitErrorHook : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        m_rules = qgetenv("QT_LOGGING_RULES");
        qunsetenv("QT_LOGGING_RULES");
        QLoggingCategory::setFilterRules(QString());  // reads the environment again
    }
    void TearDown() override {
        if (!m_rules.isNull()) {
            qputenv("QT_LOGGING_RULES", m_rules);
        }
        QLoggingCategory::setFilterRules(QString());
    }

private:
    QByteArray m_rules;
};

TEST_P(ToolkitErrorHook, AnnouncesOnlyTheToolkitsErrorsAndPassesEveryMessageOn) {
    // The hook goes on top of the capture, and goes with it: the capture puts back the handler
    // it found.
    testing_support::CapturedMessages passedOn;
    installToolkitErrorHook();
    testing::internal::CaptureStderr();
    GetParam().write(GetParam().text);
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(written, GetParam().announced ? announcement : std::string());
    EXPECT_EQ(passedOn.lines(), QStringList{QString::fromUtf8(GetParam().text)});
}

void qtWarning(const char* text) {
    qWarning("%s", text);
}
void qtCritical(const char* text) {
    qCritical("%s", text);
}
void qtCategoryWarning(const char* text) {
    qCWarning(lcQtPlugin, "%s", text);
}
void qtCategoryCritical(const char* text) {
    qCCritical(lcQtPlugin, "%s", text);
}
void programWarning(const char* text) {
    qCWarning(lcProgram, "%s", text);
}
void programCritical(const char* text) {
    qCCritical(lcProgram, "%s", text);
}
void debugLine(const char* text) {
    qDebug("%s", text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolkitErrorHook,
    ::testing::Values(
        // What the offscreen plug-in and a start without a display write.
        Case{"a notice of a platform plug-in", qtWarning,
             "This plugin does not support propagateSizeHints()", false},
        Case{"a warning of a Qt category", qtCategoryWarning, "Could not find the plugin", false},
        Case{"a critical message of Qt", qtCritical,
             "QPainter::begin: Paint device returned engine == 0", true},
        Case{"a critical message of a Qt category", qtCategoryCritical, "The plugin failed", true},
        Case{"a critical message of the program", programCritical, "host down", false},
        Case{"a warning of the program", programWarning, "retrying", false},
        Case{"a debug line", debugLine, "painted", false}));

TEST(ToolkitErrorHookDeathTest, AnnouncesAFatalMessageBeforeTheProcessEnds) {
    EXPECT_DEATH(
        {
            installToolkitErrorHook();
            qFatal("cannot create the window");
        },
        "toolkit error caught by the error hook");
}

}  // namespace
}  // namespace errors
