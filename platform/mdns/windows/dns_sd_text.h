#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mdns {

// The texts of the Windows DNS-SD API: wide (UTF-16) strings, and a service
// instance named as one DNS name, "name._dns-service._tcp.local". Everything
// here reads what a network peer may have sent: every read is bounded, and
// a text that is not valid comes out with U+FFFD in place of the bad part.

// The longest text read from the API, in UTF-16 units: a DNS name is at most
// 255 bytes, which escapes may make four times as long.
inline constexpr std::size_t kMaxDnsText = 1024;

std::wstring wideFromUtf8(std::string_view text);
// Reads at most `maxUnits` units, or up to the terminating zero; null reads as "".
std::string utf8FromWide(const wchar_t* text, std::size_t maxUnits = kMaxDnsText);

struct InstanceName {
    std::string name;
    std::string type;  // "_dns-service._tcp"
    std::string domain;

    friend bool operator==(const InstanceName&, const InstanceName&) = default;
};

// "my box._dns-service._tcp.local"; dots and backslashes of the name are escaped,
// so that the name stays one label.
std::string joinInstanceName(const InstanceName& instance);
// The parts of a full instance name, escapes undone; nothing when it names no
// service instance (no "_x._tcp" or "_x._udp" pair after a non-empty name).
std::optional<InstanceName> splitInstanceName(std::string_view full);

}  // namespace mdns
