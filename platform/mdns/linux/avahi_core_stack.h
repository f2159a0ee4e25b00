#pragma once

#include <memory>

#include "platform/mdns/linux/avahi_stack.h"

namespace mdns {

// The embedded responder: Avahi's mDNS stack inside this process, on IPv4,
// answering for this machine's host name (renamed "host-2" and so on when
// another machine holds it).
std::unique_ptr<AvahiStack> makeAvahiCoreStack();

}  // namespace mdns
