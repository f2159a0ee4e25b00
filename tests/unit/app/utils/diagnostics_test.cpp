#include "app/utils/diagnostics.h"

#include <stdexcept>

#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/state/container.h"
#include "platform/state/logger.h"
#include "platform/state/provider.h"
#include "tests/support/captured_messages.h"
#include "tests/unit/platform/state/test_holders.h"

namespace app {
namespace {

// Counts how often its text is built.
class CountingText final : public state::ValueText {
public:
    std::string text() const override {
        ++calls;
        return "value";
    }
    mutable int calls = 0;
};

const state::Provider<state::testing_holders::Counter> numberProvider{
    "numberProvider", state::testing_holders::makeCounter};

// Runs the probe with the given QT_LOGGING_RULES (none when empty) and gives its lines.
QStringList probe(const QString& environmentRules) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!environmentRules.isEmpty()) {
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), environmentRules);
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DIAGNOSTICS_PROBE), {});
    EXPECT_TRUE(process.waitForFinished(60'000));
    return QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class ShippedDiagnostics : public ::testing::Test {
protected:
    void SetUp() override { quietChattyDiagnostics(); }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
};

TEST_F(ShippedDiagnostics, TheObserverBuildsNoTextAndWritesNothing) {
    testing_support::CapturedMessages captured;
    state::Logger logger;
    state::Container container;
    CountingText previous;
    CountingText next;
    logger.didAddProvider(numberProvider, next, container);
    logger.didUpdateProvider(numberProvider, previous, next, container);
    logger.didDisposeProvider(numberProvider, container);
    EXPECT_EQ(previous.calls + next.calls, 0);
    EXPECT_TRUE(captured.lines().isEmpty());
}

TEST_F(ShippedDiagnostics, WarningsAndUncaughtErrorLinesStayOn) {
    EXPECT_TRUE(lcStateContainer().isWarningEnabled());
    testing_support::CapturedMessages captured;
    errors::reportUncaughtError(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(captured.lines(), QStringList{"[main:21] error boom"});
}

struct ProbeCase {
    const char* environmentRules;
    QStringList expected;
};

class DiagnosticsSwitch : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(DiagnosticsSwitch, QtLoggingRulesComeAfterTheShippedOnes) {
    EXPECT_EQ(probe(QString::fromLatin1(GetParam().environmentRules)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DiagnosticsSwitch,
    ::testing::Values(
        ProbeCase{"",
                  {"tally.state off", "tally.dataHost off", "tally.socket off", "tally.server on"}},
        ProbeCase{"tally.state.debug=true",
                  {"tally.state on", "tally.dataHost off", "tally.socket off", "tally.server on"}},
        ProbeCase{"tally.*.debug=true",
                  {"tally.state on", "tally.dataHost on", "tally.socket on", "tally.server on"}},
        ProbeCase{
            "tally.*.debug=false",
            {"tally.state off", "tally.dataHost off", "tally.socket off", "tally.server off"}}));

}  // namespace
}  // namespace app
