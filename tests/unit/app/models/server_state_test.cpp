#include "app/models/server_state.h"

#include <string_view>

#include <gtest/gtest.h>

namespace app {
namespace {

using ordelle::DataMessage;
using ordelle::DataOrigin;

DataMessage pongFrom(std::string_view id) {
    const std::string bytes = R"({"id":")" + std::string(id) + R"(","type":"pong"})";
    return DataMessage::fromBytes(DataOrigin::client, QByteArrayView(bytes));
}

TEST(ServerState, FirstValueIsInitWithAnEmptyQueue) {
    const ServerState first;
    EXPECT_EQ(first.networkState(), NetworkState::init);
    EXPECT_TRUE(first.messages().empty());
    EXPECT_EQ(toString(first), "ServerState(networkState: NetworkState.init, messages: [])");
}

TEST(ServerState, QueueKeepsTheOrderAndThePhase) {
    const ServerState good(NetworkState::good);
    const ServerState two =
        good.withMessageAppended(pongFrom("A1")).withMessageAppended(pongFrom("B2"));
    EXPECT_EQ(two.networkState(), NetworkState::good);
    ASSERT_EQ(two.messages().size(), 2U);
    EXPECT_EQ(two.messages()[0].id(), "A1");
    EXPECT_EQ(two.messages()[1].id(), "B2");
    EXPECT_EQ(
        toString(two),
        R"(ServerState(networkState: NetworkState.good, messages: [A1: {"id":"A1","type":"pong"}, B2: {"id":"B2","type":"pong"}]))");

    const ServerState one = two.withoutFirstMessage();
    EXPECT_EQ(one.networkState(), NetworkState::good);
    ASSERT_EQ(one.messages().size(), 1U);
    EXPECT_EQ(one.messages()[0].id(), "B2");
    // The earlier values are untouched.
    EXPECT_EQ(two.messages().size(), 2U);
    EXPECT_TRUE(good.messages().empty());
    EXPECT_THROW(good.withoutFirstMessage(), std::logic_error);
}

TEST(ServerState, EqualityComparesThePhaseAndEveryMessage) {
    const ServerState a = ServerState(NetworkState::good).withMessageAppended(pongFrom("A1"));
    const ServerState same = ServerState(NetworkState::good).withMessageAppended(pongFrom("A1"));
    EXPECT_EQ(a, same);
    EXPECT_EQ(std::hash<ServerState>{}(a), std::hash<ServerState>{}(same));
    EXPECT_NE(a, ServerState(NetworkState::good).withMessageAppended(pongFrom("A2")));
    EXPECT_NE(a, ServerState(NetworkState::rebootHosting).withMessageAppended(pongFrom("A1")));
}

TEST(NetworkState, TextFormsInOrder) {
    const char* names[] = {"init",         "noInternetConnection", "rebootHosting", "dnsHostDown",
                           "dataHostDown", "allHostsDown",         "good"};
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(toString(static_cast<NetworkState>(index)),
                  std::string("NetworkState.") + names[index]);
    }
}

}  // namespace
}  // namespace app
