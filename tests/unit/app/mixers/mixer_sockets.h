#pragma once

#include <chrono>

#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include "app/models/timings.h"

namespace app::mixers::mixer_testing {

// The inputs listen on 127.0.0.1; the mixer and a stranger send from other loopback addresses,
// so that the input can tell them apart without leaving the machine.
inline const QHostAddress listenAddress{QHostAddress::LocalHost};
inline const QHostAddress mixerAddress{QStringLiteral("127.0.0.2")};
inline const QHostAddress strangerAddress{QStringLiteral("127.0.0.3")};

// Runs the event loop until the condition holds; false when it did not within a time generous
// enough for sanitizer builds on a busy machine.
template <class Condition>
bool waitUntil(Condition condition) {
    return QTest::qWaitFor(condition, 15'000);
}

// Retries that come quickly, so that a test of them does not wait for seconds.
inline Timings quickRetries() {
    Timings timings;
    timings.mixerRetryFirst = std::chrono::milliseconds(10);
    timings.mixerRetryLongest = std::chrono::milliseconds(40);
    return timings;
}

// A port on 127.0.0.1 that nothing held a moment ago.
inline quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(listenAddress, 0);
    return probe.localPort();
}

inline quint16 freeTcpPort() {
    QTcpServer probe;
    probe.listen(listenAddress, 0);
    return probe.serverPort();
}

}  // namespace app::mixers::mixer_testing
