#pragma once

#include <vector>

#include "platform/connectivity/interface_facts.h"

namespace connectivity {

// The interfaces of the network namespace the process runs in, as the kernel
// reports them now.
std::vector<InterfaceFacts> readInterfaceFacts();

}  // namespace connectivity
