#include "app/models/server_state.h"

#include <functional>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ServerState, FirstValueIsInit) {
    const ServerState first;
    EXPECT_EQ(first.networkState(), NetworkState::init);
    EXPECT_EQ(toString(first), "ServerState(networkState: NetworkState.init)");
}

TEST(ServerState, EqualityAndHashFollowThePhase) {
    const ServerState good(NetworkState::good);
    EXPECT_EQ(good, ServerState(NetworkState::good));
    EXPECT_EQ(std::hash<ServerState>{}(good),
              std::hash<ServerState>{}(ServerState(NetworkState::good)));
    EXPECT_NE(good, ServerState(NetworkState::rebootHosting));
    EXPECT_EQ(toString(good), "ServerState(networkState: NetworkState.good)");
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
