#include "platform/state/container.h"

#include <stdexcept>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/state/async_value.h"
#include "tests/support/captured_messages.h"
#include "tests/unit/platform/state/test_holders.h"

namespace state {
namespace {

using testing_holders::Counter;
using testing_holders::makeCounter;
using testing_holders::RecordingObserver;
using Entries = std::vector<std::string>;

const Provider<Counter> counterProvider{"counterProvider", makeCounter};
const Provider<Counter> otherCounterProvider{"otherCounterProvider", makeCounter};
const Provider<Counter> autoCounterProvider{"autoCounterProvider", makeCounter,
                                            Lifetime::autoDispose};

// A holder derived from another: twice the counter, kept up to date.
class Doubled final : public Notifier<int> {
public:
    explicit Doubled(Ref& ref)
        : Notifier(2 * ref.read(counterProvider)),
          m_subscription(ref.listen(counterProvider,
                                    [this](const int&, const int& next) { setState(2 * next); })) {}

private:
    Subscription m_subscription;
};
const Provider<Doubled> doubledProvider{"doubledProvider",
                                        [](Ref& ref) { return std::make_unique<Doubled>(ref); },
                                        Lifetime::autoDispose};

void runDeferredWork() {
    QCoreApplication::sendPostedEvents();
}

TEST(StateContainer, CreatesAHolderOnItsFirstReadOnly) {
    RecordingObserver observer;
    Container container(&observer);
    EXPECT_FALSE(container.exists(counterProvider));
    EXPECT_EQ(container.read(counterProvider), 0);
    container.notifier(counterProvider).increment();
    EXPECT_EQ(container.read(counterProvider), 1);
    EXPECT_EQ(observer.entries, Entries({"add counterProvider 0", "update counterProvider 0->1"}));
}

TEST(StateContainer, ListenAndWatchHearEveryReplacementInOrder) {
    Container container;
    std::vector<std::pair<int, int>> heard;
    std::vector<int> watched;
    Subscription listening = container.listen(
        counterProvider,
        [&](const int& previous, const int& next) { heard.emplace_back(previous, next); });
    Subscription watching =
        container.watch(counterProvider, [&](const int& next) { watched.push_back(next); });
    container.notifier(counterProvider).increment();
    container.notifier(counterProvider).set(5);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 1}, {1, 5}}));
    EXPECT_EQ(watched, (std::vector<int>{1, 5}));

    watching.reset();
    container.notifier(counterProvider).increment();
    EXPECT_EQ(watched, (std::vector<int>{1, 5}));
    EXPECT_EQ(heard.back(), std::make_pair(5, 6));
}

// A watcher that replaces the value while a replacement is being delivered:
// every watcher still hears both replacements, the first one first, and the
// replacement is complete when the outer call returns.
TEST(StateContainer, ReplacementsFromWatchersAreDeliveredInOrder) {
    Container container;
    std::vector<int> first;
    std::vector<int> second;
    Subscription reacting = container.watch(counterProvider, [&](const int& next) {
        first.push_back(next);
        if (next == 1) {
            container.notifier(counterProvider).increment();
        }
    });
    Subscription recording =
        container.watch(counterProvider, [&](const int& next) { second.push_back(next); });
    container.notifier(counterProvider).increment();
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{1, 2}));
}

// A long chain of reactions (a queue draining one element per change) must
// not grow the stack with its length.
TEST(StateContainer, LongChainsOfReactionsRunAsALoop) {
    Container container;
    constexpr int chainLength = 200000;
    Subscription chain = container.watch(counterProvider, [&](const int& next) {
        if (next < chainLength) {
            container.notifier(counterProvider).increment();
        }
    });
    container.notifier(counterProvider).increment();
    EXPECT_EQ(container.read(counterProvider), chainLength);
}

TEST(StateContainer, AFailingWatcherIsReportedAndTheOthersStillHear) {
    testing_support::CapturedMessages captured;
    Container container;
    std::vector<int> heard;
    Subscription failing = container.watch(
        counterProvider, [](const int&) { throw std::runtime_error("watcher failed"); });
    Subscription recording =
        container.watch(counterProvider, [&](const int& next) { heard.push_back(next); });
    container.notifier(counterProvider).increment();
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(captured.lines(), QStringList{"[main:21] error watcher failed"});
}

TEST(StateContainer, AutoDisposeHolderGoesWithItsLastWatcher) {
    RecordingObserver observer;
    Container container(&observer);
    {
        Subscription first = container.watch(autoCounterProvider, [](const int&) {});
        Subscription second = container.watch(autoCounterProvider, [](const int&) {});
        container.notifier(autoCounterProvider).set(7);
        first.reset();
        runDeferredWork();
        EXPECT_TRUE(container.exists(autoCounterProvider));
    }
    runDeferredWork();
    EXPECT_FALSE(container.exists(autoCounterProvider));
    EXPECT_EQ(observer.entries,
              Entries({"add autoCounterProvider 0", "update autoCounterProvider 0->7",
                       "dispose autoCounterProvider"}));
    // Read again, it starts from its first value.
    EXPECT_EQ(container.read(autoCounterProvider), 0);
}

TEST(StateContainer, UnwatchedReadOfAnAutoDisposeHolderLastsOneTurn) {
    Container container;
    container.notifier(autoCounterProvider).set(3);
    container.notifier(counterProvider).set(3);
    EXPECT_EQ(container.read(autoCounterProvider), 3);
    runDeferredWork();
    EXPECT_FALSE(container.exists(autoCounterProvider));
    EXPECT_TRUE(container.exists(counterProvider));
}

TEST(StateContainer, RewatchedBeforeTheTurnEndsItStays) {
    Container container;
    container.notifier(autoCounterProvider).set(4);
    Subscription watching = container.watch(autoCounterProvider, [](const int&) {});
    runDeferredWork();
    EXPECT_EQ(container.read(autoCounterProvider), 4);
}

TEST(StateContainer, DerivedHolderFollowsItsSourceAndReleasesIt) {
    RecordingObserver observer;
    Container container(&observer);
    std::vector<int> doubled;
    {
        Subscription watching =
            container.watch(doubledProvider, [&](const int& next) { doubled.push_back(next); });
        container.notifier(counterProvider).set(2);
        container.notifier(counterProvider).set(5);
    }
    runDeferredWork();
    EXPECT_EQ(doubled, (std::vector<int>{4, 10}));
    EXPECT_FALSE(container.exists(doubledProvider));
    EXPECT_TRUE(container.exists(counterProvider));
    // Once disposed, the derived holder no longer listens.
    container.notifier(counterProvider).set(6);
    EXPECT_EQ(observer.entries.back(), "update counterProvider 5->6");
}

TEST(StateContainer, DisposesInReverseOrderOfCreationWithTheirCallbacks) {
    RecordingObserver observer;
    std::vector<std::string> callbacks;
    const Provider<Counter> withCallback{
        "withCallback", [&callbacks](Ref& ref) {
            ref.onDispose([&callbacks] { callbacks.push_back("closed"); });
            return std::make_unique<Counter>(1);
        }};
    {
        Container container(&observer);
        container.read(counterProvider);
        container.read(withCallback);
        container.read(otherCounterProvider);
        observer.entries.clear();
    }
    EXPECT_EQ(observer.entries, Entries({"dispose otherCounterProvider", "dispose withCallback",
                                         "dispose counterProvider"}));
    EXPECT_EQ(callbacks, std::vector<std::string>{"closed"});
}

TEST(StateContainer, SubscriptionOutlivingTheContainerIsHarmless) {
    Subscription watching;
    {
        Container container;
        watching = container.watch(counterProvider, [](const int&) {});
    }
    watching.reset();
    SUCCEED();
}

TEST(StateContainer, AHolderThatNeedsItselfFailsClearly) {
    Container container;
    const Provider<Counter>* self = nullptr;
    const Provider<Counter> loop{"loop", [&self](Ref& ref) {
                                     ref.read(*self);
                                     return std::make_unique<Counter>(0);
                                 }};
    self = &loop;
    EXPECT_THROW(
        {
            try {
                container.read(loop);
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "loop depends on itself");
                throw;
            }
        },
        std::logic_error);
    EXPECT_FALSE(container.exists(loop));
}

TEST(StateContainer, OverridesReplaceTheFactoryBeforeTheFirstRead) {
    Container container;
    container.overrideWith(counterProvider, [](Ref&) { return std::make_unique<Counter>(41); });
    EXPECT_EQ(container.read(counterProvider), 41);
    EXPECT_THROW(container.overrideWith(counterProvider, makeCounter), std::logic_error);
}

TEST(AsyncValue, CarriesLoadingAndErrorMarksBesideTheLastValue) {
    struct Case {
        AsyncValue<int> value;
        std::string text;
        bool loading;
        bool hasValue;
    };
    const Case cases[] = {
        {AsyncValue<int>::loading(), "AsyncLoading(value: null)", true, false},
        {AsyncValue<int>::data(3), "AsyncData(value: 3)", false, true},
        {AsyncValue<int>::data(3).asLoading(), "AsyncLoading(value: 3)", true, true},
        {AsyncValue<int>::data(3).asLoading().withError("down"),
         "AsyncError(error: down, value: 3)", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toString(c.value), c.text);
        EXPECT_EQ(c.value.isLoading(), c.loading) << c.text;
        EXPECT_EQ(c.value.hasValue(), c.hasValue) << c.text;
    }
    EXPECT_EQ(AsyncValue<int>::data(3).asLoading().value(), 3);
}

}  // namespace
}  // namespace state
