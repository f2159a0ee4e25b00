// A message that breaks off must not swallow what the light sends after it: its pongs would be
// lost and the light dropped a ping later.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ordelle/utils/json_object_cutter.h"
#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

using namespace std::chrono_literals;
using ordelle::Json;
using ordelle::TallyProtocols;

// Pings stay out of the way: the peer does not answer them.
class UnfinishedMessageTest : public DataHostFixture {
protected:
    UnfinishedMessageTest() : DataHostFixture(timings()) {}

    static app::Timings timings() {
        app::Timings timings = shortTimings(app::Timings().pingInterval, 30s);
        timings.unfinishedMessageWait = 200ms;
        return timings;
    }
};

// The broken message is dropped once it has waited too long (the host's clock moves past the
// wait), or as soon as it passes its size (the clock stands still); the light's pong and state
// request that came behind it are then read.
TEST_F(UnfinishedMessageTest, WhatALightSendsAfterAMessageThatNeverEndsIsRead) {
    const QByteArray broken = R"({"id":"U","type":"po)";
    const QByteArray filler(ordelle::JsonObjectCutter::maxObjectBytes - broken.size() - 10, 'x');
    struct Case {
        const char* what;
        QByteArray brokenMessage;
        std::chrono::milliseconds clockStep;
    };
    const Case cases[] = {
        {"a broken message that waits too long", broken, m_timings.unfinishedMessageWait},
        {"a broken message that passes its size", broken + filler, 0ms},
    };
    for (const Case& c : cases) {
        m_events = RecordingEvents();
        const auto peer = connectPeer();
        peer->write(messageBytes("U", TallyProtocols::handshake, Json{{"device_id", "U"}}));
        ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("U", "handshake"); })) << c.what;
        peer->write(c.brokenMessage);
        runEventLoopFor(100ms);
        peer->write(messageBytes("U", TallyProtocols::pong) +
                    messageBytes("U", TallyProtocols::state, Json{{"state", "live"}}));
        runEventLoopFor(100ms);
        m_clock.advance(c.clockStep);
        EXPECT_TRUE(waitUntil([&] { return m_events.hasMessage("U", "state"); })) << c.what;
        EXPECT_EQ(m_events.typesFrom("U", true),
                  (std::vector<std::string>{"handshake", "pong", "state"}))
            << c.what;
        EXPECT_FALSE(peer->isClosed()) << c.what;
        peer->close();
        ASSERT_TRUE(waitUntil([&] { return peer->isClosed(); }));
    }
}

}  // namespace
}  // namespace data_host_testing
