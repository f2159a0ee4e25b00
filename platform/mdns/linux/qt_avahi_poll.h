#pragma once

#include <avahi-common/watch.h>

namespace mdns {

// Avahi's main-loop abstraction carried out on the Qt event loop: a watch is
// a pair of socket notifiers, a timeout a single-shot timer. Avahi's
// callbacks therefore run on the loop, one at a time, like everything else.
class QtAvahiPoll final {
public:
    QtAvahiPoll();
    QtAvahiPoll(const QtAvahiPoll&) = delete;
    QtAvahiPoll& operator=(const QtAvahiPoll&) = delete;

    const AvahiPoll* api() const noexcept { return &m_api; }

private:
    AvahiPoll m_api{};
};

}  // namespace mdns
