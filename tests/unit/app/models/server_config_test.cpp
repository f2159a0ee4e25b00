#include "app/models/server_config.h"

#include <functional>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ServerConfig, StartsWithTheDefaultsAndShowsEveryField) {
    const ServerConfig config;
    EXPECT_EQ(toString(config),
              "ServerConfig(alias: prod, isInited: false, isVersionOld: false, currentVersion: "
              "1.0, version: null)");
}

TEST(ServerConfig, AnAnswerInitialisesItAndKeepsTheVersion) {
    const ServerConfig answered =
        ServerConfig().answered("dev", true, Version{.min = "1.1", .latest = "1.3"});
    EXPECT_EQ(toString(answered),
              "ServerConfig(alias: dev, isInited: true, isVersionOld: true, currentVersion: 1.0, "
              "version: Version(min: 1.1, latest: 1.3))");
    // A change of deployment keeps what the check found.
    const ServerConfig toggled = answered.withAlias("prod");
    EXPECT_TRUE(toggled.isInited());
    EXPECT_TRUE(toggled.isVersionOld());
    EXPECT_EQ(toggled.version(), answered.version());
    EXPECT_EQ(toggled.alias(), "prod");
}

TEST(ServerConfig, EqualValuesHaveEqualHashes) {
    const std::hash<ServerConfig> hash;
    const Version version{.min = "1.0", .latest = "1.3"};
    const ServerConfig a = ServerConfig().answered("prod", false, version);
    const ServerConfig b = ServerConfig().withAlias("dev").answered("prod", false, version);
    EXPECT_EQ(a, b);
    EXPECT_EQ(hash(a), hash(b));
    EXPECT_NE(a, a.withAlias("dev"));
    EXPECT_NE(a, ServerConfig().answered("prod", false, Version{.min = "1.0", .latest = "1.4"}));
    EXPECT_NE(a, ServerConfig().answered("prod", true, version));
}

}  // namespace
}  // namespace app
