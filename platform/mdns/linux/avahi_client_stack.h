#pragma once

#include <memory>

#include "platform/mdns/linux/avahi_stack.h"

namespace mdns {

// The system's avahi-daemon, reached over the system D-Bus; nothing when no
// daemon answers there.
std::unique_ptr<AvahiStack> makeAvahiClientStack();

}  // namespace mdns
