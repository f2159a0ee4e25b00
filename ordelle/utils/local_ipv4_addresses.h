#pragma once

#include <string>
#include <vector>

namespace ordelle {

// The IPv4 addresses of this machine's network interfaces, without loopback
// and link-local ones.
std::vector<std::string> localIPv4Addresses();

// Whether the text is an IPv4 or IPv6 address rather than a host name.
bool isIPAddress(const std::string& text);

}  // namespace ordelle
