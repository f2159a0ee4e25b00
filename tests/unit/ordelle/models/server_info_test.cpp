#include "ordelle/models/server_info.h"

#include <gtest/gtest.h>

namespace ordelle {
namespace {

TEST(ServerInfo, DescribesTheAdvertisedService) {
    const ServerInfo info;
    EXPECT_EQ(info.hostName(), "tally_light_server");
    EXPECT_EQ(info.mDNSServiceType(), "_dns-service._tcp");
    EXPECT_EQ(info.dataPort(), 5123);
    EXPECT_EQ(info, ServerInfo());
    EXPECT_EQ(toString(info),
              "ServerInfo(hostName: tally_light_server, mDNSServiceType: _dns-service._tcp, ip: "
              "127.0.0.1, dataPort: 5123)");
}

}  // namespace
}  // namespace ordelle
