#pragma once

#include <QCoroTask>

#include "platform/mdns/browser_event.h"

namespace mdns {

// Browsing for one service type. While started, the listener hears, on the
// event loop, every service found, resolved or lost.
class Browser {
public:
    Browser() = default;
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;
    virtual ~Browser() = default;

    virtual QCoro::Task<void> ready() = 0;
    virtual void start(BrowserListener listener) = 0;
    virtual QCoro::Task<void> stop() = 0;
    // Asks for a found service to be resolved; the answer comes as a
    // "resolved" event, or not at all when the service cannot be resolved.
    virtual void resolve(const ServiceInfo& service) = 0;
    virtual bool isReady() const = 0;
    virtual bool isStopped() const = 0;
};

}  // namespace mdns
