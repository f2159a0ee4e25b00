#pragma once

#include <avahi-common/address.h>
#include <avahi-common/defs.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mdns {

// What the avahi backend hears from the stack, each on the event loop.
class AvahiGroupListener {
public:
    virtual void onGroupState(AvahiEntryGroupState state) = 0;

protected:
    ~AvahiGroupListener() = default;
};

class AvahiBrowseListener {
public:
    virtual void onBrowse(AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                          const char* name, const char* type, const char* domain) = 0;

protected:
    ~AvahiBrowseListener() = default;
};

class AvahiResolveListener {
public:
    virtual void onResolve(void* resolver, AvahiResolverEvent event, const char* name,
                           const char* type, const char* domain, const char* hostName,
                           std::uint16_t port) = 0;

protected:
    ~AvahiResolveListener() = default;
};

class AvahiHostListener {
public:
    virtual void onHost(void* resolver, AvahiResolverEvent event, const AvahiAddress* address) = 0;

protected:
    ~AvahiHostListener() = default;
};

// One Avahi stack: the embedded responder (avahi-core) or the system daemon
// (avahi-client). The two offer the same operations under other names; this
// is the one shape the backend uses. Handles are the stack's own objects.
class AvahiStack {
public:
    // lost: the system daemon went away. Seen by the state listener alone, at that moment: every
    // handle made so far dies with the connection and must be freed then; the stack then waits
    // for the daemon to come back (starting, then running).
    enum class State { starting, running, failed, lost };

    AvahiStack() = default;
    AvahiStack(const AvahiStack&) = delete;
    AvahiStack& operator=(const AvahiStack&) = delete;
    virtual ~AvahiStack() = default;

    virtual State state() const = 0;
    // Written once to the debug output when the stack is chosen.
    virtual std::string description() const = 0;
    virtual std::string lastError() const = 0;

    virtual void* newGroup(AvahiGroupListener& listener) = 0;
    // Returns an Avahi error code (AVAHI_OK, AVAHI_ERR_COLLISION, ...).
    virtual int addService(void* group, const std::string& name, const std::string& type,
                           std::uint16_t port) = 0;
    virtual int commit(void* group) = 0;
    virtual void reset(void* group) = 0;
    virtual void freeGroup(void* group) = 0;

    virtual void* newBrowser(const std::string& type, AvahiBrowseListener& listener) = 0;
    virtual void freeBrowser(void* browser) = 0;
    virtual void* newResolver(AvahiIfIndex interface, AvahiProtocol protocol,
                              const std::string& name, const std::string& type,
                              const std::string& domain, AvahiResolveListener& listener) = 0;
    virtual void freeResolver(void* resolver) = 0;
    virtual void* newHostResolver(const std::string& hostName, AvahiHostListener& listener) = 0;
    virtual void freeHostResolver(void* resolver) = 0;

    // Called with every change of state().
    void setStateListener(std::function<void()> listener) { m_stateListener = std::move(listener); }

protected:
    void stateChanged() {
        if (m_stateListener) {
            m_stateListener();
        }
    }

private:
    std::function<void()> m_stateListener;
};

}  // namespace mdns
