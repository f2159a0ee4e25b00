#include "platform/socket_io/connection_set.h"

namespace socket_io {

// Qt's Windows dispatcher is told by the system which socket is ready, so Qt sockets cost only
// what is ready here.
std::unique_ptr<ConnectionSet> makeConnectionSet(ConnectionEvents& events,
                                                 ConnectionLimits limits) {
    return makeQtConnectionSet(events, limits);
}

}  // namespace socket_io
