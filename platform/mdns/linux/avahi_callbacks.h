#pragma once

#include <avahi-common/address.h>
#include <avahi-common/defs.h>
#include <avahi-common/strlst.h>
#include <cstdint>

#include "platform/mdns/linux/avahi_stack.h"

namespace mdns {

// Avahi hands a browser's, a resolver's or a host lookup's events to a C callback with the
// listener that was given when the object was made. The system daemon's library and the embedded
// responder call with handles of their own types and otherwise the same arguments, so each
// callback here serves both stacks.

template <class Browser>
void forwardBrowse(Browser*, AvahiIfIndex interface, AvahiProtocol protocol,
                   AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                   AvahiLookupResultFlags, void* listener) {
    static_cast<AvahiBrowseListener*>(listener)->onBrowse(interface, protocol, event, name, type,
                                                          domain);
}

template <class Resolver>
void forwardResolve(Resolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                    const char* name, const char* type, const char* domain, const char* hostName,
                    const AvahiAddress*, std::uint16_t port, AvahiStringList*,
                    AvahiLookupResultFlags, void* listener) {
    static_cast<AvahiResolveListener*>(listener)->onResolve(resolver, event, name, type, domain,
                                                            hostName, port);
}

template <class Resolver>
void forwardHost(Resolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                 const char*, const AvahiAddress* address, AvahiLookupResultFlags, void* listener) {
    static_cast<AvahiHostListener*>(listener)->onHost(resolver, event, address);
}

}  // namespace mdns
