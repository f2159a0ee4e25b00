#include "platform/state/logger.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include "platform/state/container.h"
#include "tests/support/captured_messages.h"
#include "tests/unit/platform/state/test_holders.h"

namespace state {
namespace {

using testing_holders::Counter;
using testing_holders::makeCounter;

const Provider<Counter> counterProvider{"counterProvider", makeCounter};

class CountingText final : public ValueText {
public:
    std::string text() const override {
        ++calls;
        return "value";
    }
    mutable int calls = 0;
};

TEST(StateLogger, WritesTheThreeEntryForms) {
    testing_support::CapturedMessages captured;
    Logger logger;
    {
        Container container(&logger);
        container.notifier(counterProvider).set(3);
    }
    EXPECT_EQ(captured.lines(), QStringList({"[ counterProvider ] NEWLY ADDED",
                                             "[ counterProvider ]\nprev: 0\nnext: 3",
                                             "[ counterProvider ] DISPOSED"}));
}

TEST(StateLogger, SilencedCategoryWritesNothingAndMakesNoTexts) {
    testing_support::CapturedMessages captured;
    QLoggingCategory::setFilterRules(QStringLiteral("tally.state.debug=false"));
    Logger logger;
    Container container;
    CountingText previous;
    CountingText next;
    logger.didAddProvider(counterProvider, next, container);
    logger.didUpdateProvider(counterProvider, previous, next, container);
    logger.didDisposeProvider(counterProvider, container);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(captured.lines().isEmpty());
    EXPECT_EQ(previous.calls + next.calls, 0);
}

}  // namespace
}  // namespace state
