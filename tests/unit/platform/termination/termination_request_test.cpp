#include "platform/termination/termination_request.h"

#include <csignal>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Runs the loop until the count is reached, or 2 s.
void runUntil(const int& count, int expected) {
    QElapsedTimer waited;
    waited.start();
    while (count < expected && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

struct sigaction currentAction(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action;
}

// Ctrl-C and SIGTERM reach the handler on the loop, not in the signal's context, and
// the process goes on.
TEST(TerminationRequest, EachSignalBecomesACallOnTheLoop) {
    for (const int signal : {SIGINT, SIGTERM}) {
        int calls = 0;
        const auto held = termination::onTerminationRequest([&calls] { ++calls; });
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(calls, 0) << signal;
        runUntil(calls, 1);
        EXPECT_EQ(calls, 1) << signal;
        ASSERT_EQ(std::raise(signal), 0);
        runUntil(calls, 2);
        EXPECT_EQ(calls, 2) << signal;
    }
}

// Once released, the signals get back what they had before.
TEST(TerminationRequest, ReleasingGivesTheSignalsBackTheirFormerHandling) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGTERM, &ignore, &before);
    {
        const auto held = termination::onTerminationRequest([] {});
        EXPECT_NE(currentAction(SIGTERM).sa_handler, SIG_IGN);
    }
    EXPECT_EQ(currentAction(SIGTERM).sa_handler, SIG_IGN);
    sigaction(SIGTERM, &before, nullptr);
}

}  // namespace
