#include "platform/error_hook/uncaught_error_hook.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/error_hook/guarded_task.h"
#include "tests/support/captured_messages.h"

namespace errors {
namespace {

using testing_support::CapturedMessages;

void processEventsFor(int milliseconds) {
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(milliseconds);
    while (deadline.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

TEST(UncaughtErrorHook, WritesOneLineWithTheErrorText) {
    CapturedMessages captured;
    reportUncaughtError(std::make_exception_ptr(std::runtime_error("socket write failed")));
    reportUncaughtError(std::make_exception_ptr(42));
    EXPECT_EQ(captured.lines(), QStringList({"[main:21] error socket write failed",
                                             "[main:21] error unknown error"}));
}

TEST(UncaughtErrorHook, GuardedCallbackReportsAndReturns) {
    CapturedMessages captured;
    int calls = 0;
    auto callback = guarded([&calls](int value) {
        ++calls;
        if (value < 0) {
            throw std::invalid_argument("negative");
        }
    });
    callback(-1);
    callback(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(captured.lines(), QStringList({"[main:21] error negative"}));
}

// A timer tick that throws must neither end the loop nor stop later ticks.
TEST(UncaughtErrorHook, EventLoopGoesOnAfterAThrowingTimer) {
    CapturedMessages captured;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] {
        ++ticks;
        throw std::runtime_error("tick " + std::to_string(ticks));
    });
    timer.start();
    while (ticks < 3) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    timer.stop();
    EXPECT_EQ(captured.startingWith("[main:21] error tick ").size(), 3);
}

TEST(UncaughtErrorHook, FailedTaskNobodyWaitsForIsReportedOnce) {
    CapturedMessages captured;
    bool resumed = false;
    spawnGuarded([](bool& flag) -> QCoro::Task<void> {
        QTimer timer;
        timer.start(5);
        co_await timer;
        flag = true;
        throw std::runtime_error("asynchronous step failed");
    }(resumed));
    EXPECT_FALSE(resumed);
    processEventsFor(50);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(captured.lines(), QStringList({"[main:21] error asynchronous step failed"}));
}

}  // namespace
}  // namespace errors
