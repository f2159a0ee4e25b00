#include "platform/connectivity/interface_facts.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace connectivity {
namespace {

InterfaceFacts wired(std::string name) {
    return {.name = std::move(name), .up = true, .running = true, .ipv4Addresses = {"198.18.0.1"}};
}
InterfaceFacts wireless(std::string name) {
    InterfaceFacts facts = wired(std::move(name));
    facts.wireless = true;
    return facts;
}
InterfaceFacts loopback() {
    InterfaceFacts facts = wired("lo");
    facts.loopback = true;
    return facts;
}
InterfaceFacts without(InterfaceFacts facts, bool InterfaceFacts::*member) {
    facts.*member = false;
    return facts;
}
InterfaceFacts withoutIPv4(InterfaceFacts facts) {
    facts.ipv4Addresses.clear();
    return facts;
}

struct Case {
    const char* what;
    std::vector<InterfaceFacts> interfaces;
    ConnectionKind expected;
};

// Names the case in the test's name.
void PrintTo(const Case& given, std::ostream* out) {
    *out << given.what;
}

class Classify : public ::testing::TestWithParam<Case> {};

TEST_P(Classify, TellsTheConnectionFromTheInterfaces) {
    EXPECT_EQ(classify(GetParam().interfaces), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Classify,
    ::testing::Values(
        Case{"nothing", {}, ConnectionKind::none},
        Case{"the loopback alone", {loopback()}, ConnectionKind::none},
        Case{"a wired interface", {loopback(), wired("eth0")}, ConnectionKind::ethernet},
        Case{"a wireless interface", {loopback(), wireless("wlan0")}, ConnectionKind::wifi},
        Case{"wired wins over Wi-Fi", {wireless("wlan0"), wired("eth0")}, ConnectionKind::ethernet},
        Case{"a cable without carrier",
             {without(wired("eth0"), &InterfaceFacts::running)},
             ConnectionKind::none},
        Case{"an interface set down",
             {without(wired("eth0"), &InterfaceFacts::up)},
             ConnectionKind::none},
        Case{"an interface with IPv6 only", {withoutIPv4(wired("eth0"))}, ConnectionKind::none},
        Case{"Wi-Fi when the cable has no carrier",
             {without(wired("eth0"), &InterfaceFacts::running), wireless("wlan0")},
             ConnectionKind::wifi}));

TEST(ConnectionKindText, NamesEachKind) {
    EXPECT_EQ(toString(ConnectionKind::ethernet), "ConnectivityResult.ethernet");
    EXPECT_EQ(toString(ConnectionKind::wifi), "ConnectivityResult.wifi");
    EXPECT_EQ(toString(ConnectionKind::none), "ConnectivityResult.none");
    EXPECT_EQ(toString(ConnectionKind::other), "ConnectivityResult.other");
}

}  // namespace
}  // namespace connectivity
