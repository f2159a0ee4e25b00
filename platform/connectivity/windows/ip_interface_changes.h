#pragma once

#include <functional>

namespace connectivity {

// Windows' notifications of changes of the IPv4 interfaces and of their
// addresses (Windows tells the two apart: an address that comes or goes is no
// change of its interface). Plain Win32, no Qt: `changed` runs on a thread of
// Windows' own, once per change, and only while this is held; the watch over
// it posts to the event loop.
class IpInterfaceChanges final {
public:
    explicit IpInterfaceChanges(std::function<void()> changed);
    IpInterfaceChanges(const IpInterfaceChanges&) = delete;
    IpInterfaceChanges& operator=(const IpInterfaceChanges&) = delete;
    // Returns once no call of `changed` runs any more.
    ~IpInterfaceChanges();

    // False when Windows refused either subscription.
    bool isSubscribed() const { return m_subscribed; }

private:
    // Holds Windows' callbacks, which the header leaves out with Windows' types.
    struct Callback;

    std::function<void()> m_changed;
    void* m_interfaceHandle = nullptr;
    void* m_addressHandle = nullptr;
    bool m_subscribed = false;
};

}  // namespace connectivity
