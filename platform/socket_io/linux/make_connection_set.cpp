#include "platform/socket_io/connection_set.h"
#include "platform/socket_io/linux/epoll_connection_set.h"

namespace socket_io {

// Qt's event loop on Linux polls every socket notifier on each wakeup, so with Qt sockets a
// wakeup costs as much as all connections together; one epoll set costs what is ready.
std::unique_ptr<ConnectionSet> makeConnectionSet(ConnectionEvents& events,
                                                 ConnectionLimits limits) {
    return makeEpollConnectionSet(events, limits);
}

}  // namespace socket_io
