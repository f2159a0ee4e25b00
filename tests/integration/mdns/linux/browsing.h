#pragma once

#include <chrono>
#include <vector>

#include "platform/mdns/mdns.h"

namespace mdns {

// Browses for "_dns-service._tcp" with a browser of the stack, resolving every service found,
// until that many services were resolved or the time is up; gives every event seen.
std::vector<BrowserEvent> browseUntil(MDns& stack, int resolvedWanted,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(15));

}  // namespace mdns
