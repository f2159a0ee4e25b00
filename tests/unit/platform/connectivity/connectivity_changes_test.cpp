#include "platform/connectivity/connectivity_changes.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace connectivity {

// Reads "ConnectivityResult.ethernet, kind changed" in a failure.
void PrintTo(const ConnectivityChanges::Report& report, std::ostream* out) {
    *out << toString(report.kind) << (report.kindChanged ? ", kind changed" : ", same kind");
}

namespace {

using Reading = std::vector<InterfaceFacts>;
using Report = ConnectivityChanges::Report;

InterfaceFacts cable(std::string name, std::vector<std::string> addresses) {
    return {.name = std::move(name),
            .up = true,
            .running = true,
            .ipv4Addresses = std::move(addresses)};
}
InterfaceFacts unplugged(InterfaceFacts facts) {
    facts.running = false;
    return facts;
}

const Report firstEthernet{.kind = ConnectionKind::ethernet, .kindChanged = true};
const Report sameEthernet{.kind = ConnectionKind::ethernet, .kindChanged = false};
const Report lostConnection{.kind = ConnectionKind::none, .kindChanged = true};

struct Case {
    const char* what;
    std::vector<Reading> readings;
    std::vector<Report> expected;
};

// Names the case in the test's name.
void PrintTo(const Case& given, std::ostream* out) {
    *out << given.what;
}

class ConnectivityChangesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConnectivityChangesTest, ReportsAChangedConnectionOrAChangedAddress) {
    ConnectivityChanges changes;
    std::vector<Report> reported;
    for (const Reading& reading : GetParam().readings) {
        if (const std::optional<Report> report = changes.afterReading(reading)) {
            reported.push_back(*report);
        }
    }
    EXPECT_EQ(reported, GetParam().expected);
}

const InterfaceFacts eth0 = cable("eth0", {"198.18.0.1"});

INSTANTIATE_TEST_SUITE_P(
    Table, ConnectivityChangesTest,
    ::testing::Values(Case{"the first reading", {{eth0}}, {firstEthernet}},
                      Case{"the first reading without a connection",
                           {{}},
                           {Report{.kind = ConnectionKind::none, .kindChanged = true}}},
                      Case{"the same reading again", {{eth0}, {eth0}}, {firstEthernet}},
                      Case{"an address added on the same connection",
                           {{eth0}, {cable("eth0", {"198.18.0.1", "198.18.0.2"})}},
                           {firstEthernet, sameEthernet}},
                      Case{"an address removed on the same connection",
                           {{cable("eth0", {"198.18.0.1", "198.18.0.2"})}, {eth0}},
                           {firstEthernet, sameEthernet}},
                      Case{"an address changed on the same connection",
                           {{eth0}, {cable("eth0", {"198.18.0.9"})}},
                           {firstEthernet, sameEthernet}},
                      Case{"a second interface with an address",
                           {{eth0}, {eth0, cable("eth1", {"198.18.1.1"})}},
                           {firstEthernet, sameEthernet}},
                      Case{"an interface without an address coming",
                           {{eth0}, {eth0, cable("eth1", {})}},
                           {firstEthernet}},
                      Case{"the connection lost with its address kept",
                           {{eth0}, {unplugged(eth0)}},
                           {firstEthernet, lostConnection}}));

}  // namespace
}  // namespace connectivity
