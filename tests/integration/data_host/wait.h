#pragma once

#include <chrono>

#include <QTest>

namespace data_host_testing {

// Runs the event loop until the condition holds; false when it did not within the time, which
// is generous so that slow sanitizer builds on a busy machine still pass.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

// Runs the event loop for a while, for a test that checks that something does not happen.
inline void runEventLoopFor(std::chrono::milliseconds time) {
    QTest::qWait(static_cast<int>(time.count()));
}

}  // namespace data_host_testing
