// Messages to a light go straight to the system while nothing waits in the host's own buffer;
// once the system's buffer is full, the rest waits there. Either way the light must receive
// every message whole and in order; and a peer that never reads cannot make the host keep more
// than the bound.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"
#include "tests/support/captured_messages.h"

namespace data_host_testing {
namespace {

using ordelle::TallyProtocols;

// No pings: the peer is not a light and would not answer them. A bound far above what the test
// sends, so that all of it is kept.
class SendOrderTest : public DataHostFixture {
protected:
    SendOrderTest()
        : DataHostFixture(shortTimings(std::chrono::minutes(1), std::chrono::minutes(1)), true,
                          {.maxUnsentBytes = 64 * 1024 * 1024}) {}
};

TEST_F(SendOrderTest, AFloodOfMessagesArrivesWholeAndInOrder) {
    std::unique_ptr<RawPeer> peer = connectPeer();
    peer->write(messageBytes("A1", TallyProtocols::handshake, ordelle::Json{{"device_id", "A1"}}));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A1", "handshake"); }));

    // Far more than the system buffers for a peer that does not read yet.
    constexpr int messageCount = 8000;
    const std::string padding(1000, 'x');
    qsizetype sentBytes = 0;
    for (int index = 0; index < messageCount; ++index) {
        const QByteArray bytes =
            messageBytes("A1", TallyProtocols::nickname,
                         ordelle::Json{{"nickname", std::to_string(index) + padding}});
        sentBytes += bytes.size();
        m_host.sendMessageToClient("A1", bytes);
    }

    ASSERT_TRUE(waitUntil([&] { return peer->received().size() >= sentBytes; }));
    EXPECT_EQ(peer->received().size(), sentBytes);
    const std::vector<ordelle::DataMessage> received = peer->messages();
    ASSERT_EQ(received.size(), static_cast<std::size_t>(messageCount));
    for (int index = 0; index < messageCount; ++index) {
        ASSERT_EQ(received[static_cast<std::size_t>(index)].body()->at("nickname"),
                  std::to_string(index) + padding)
            << "message " << index;
    }
}

constexpr qsizetype unsentBound = 64 * 1024;

class NeverReadingPeerTest : public DataHostFixture {
protected:
    NeverReadingPeerTest()
        : DataHostFixture(shortTimings(std::chrono::minutes(1), std::chrono::minutes(1)), true,
                          {.maxUnsentBytes = unsentBound}) {}
};

// The light's connection ends once more than the bound waits for it, with one line that says
// why; the light is reported disconnected and later messages for it go nowhere.
TEST_F(NeverReadingPeerTest, LosesItsConnectionOnceTheUnsentBoundIsPassed) {
    std::unique_ptr<RawPeer> peer = connectPeer();
    peer->write(messageBytes("A1", TallyProtocols::handshake, ordelle::Json{{"device_id", "A1"}}));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A1", "handshake"); }));
    peer->stopReading();
    testing_support::CapturedMessages captured;

    const QByteArray bytes = messageBytes("A1", TallyProtocols::nickname,
                                          ordelle::Json{{"nickname", std::string(1000, 'x')}});
    // The system takes a few megabytes first; the bound is passed long before this many.
    constexpr int mostMessages = 100'000;
    int sent = 0;
    while (sent < mostMessages && captured.startingWith("socket send error").isEmpty()) {
        m_host.sendMessageToClient("A1", bytes);
        ++sent;
    }
    ASSERT_LT(sent, mostMessages);
    EXPECT_TRUE(m_events.disconnected().empty()) << "reported from inside the send";

    ASSERT_TRUE(waitUntil([&] { return !m_events.disconnected().empty(); }));
    EXPECT_EQ(m_events.disconnected(), std::vector<std::string>{"A1"});
    EXPECT_EQ(captured.startingWith("connection failed"),
              QStringList{"connection failed: the peer does not read what is sent"});
    EXPECT_EQ(captured.startingWith("connection ended").size(), 1);
    const qsizetype errorLines = captured.startingWith("socket send error").size();
    m_host.sendMessageToClient("A1", bytes);
    EXPECT_EQ(captured.startingWith("socket send error").size(), errorLines);
}

}  // namespace
}  // namespace data_host_testing
