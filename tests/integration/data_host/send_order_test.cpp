// Messages to a light go straight to the system while nothing waits in Qt's
// buffer; once the system's buffer is full, the rest waits in Qt's. Either way
// the light must receive every message whole and in order.

#include <string>

#include <gtest/gtest.h>

#include "tests/integration/data_host/data_host_fixture.h"

namespace data_host_testing {
namespace {

using ordelle::TallyProtocols;

// No pings: the peer is not a light and would not answer them.
class SendOrderTest : public DataHostFixture {
protected:
    SendOrderTest()
        : DataHostFixture(shortTimings(std::chrono::minutes(1), std::chrono::minutes(1))) {}
};

TEST_F(SendOrderTest, AFloodOfMessagesArrivesWholeAndInOrder) {
    std::unique_ptr<RawPeer> peer = connectPeer();
    peer->write(messageBytes("A1", TallyProtocols::pong));
    ASSERT_TRUE(waitUntil([&] { return m_events.hasMessage("A1", "pong"); }));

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

}  // namespace
}  // namespace data_host_testing
