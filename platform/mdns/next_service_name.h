#pragma once

#include <string>

namespace mdns {

// The name an advertisement takes when its own is held by another service on
// the network: "name (2)" for "name", "name (3)" for "name (2)".
std::string nextServiceName(const std::string& name);

}  // namespace mdns
