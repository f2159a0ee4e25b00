#pragma once

#include <memory>

#include "platform/socket_io/connection_set.h"

namespace socket_io {

// The backend on one epoll set of its own, watched by a single notifier on the event loop: each
// wakeup asks the system what is ready and serves only that. Fails with std::system_error when
// the system gives no epoll set.
std::unique_ptr<ConnectionSet> makeEpollConnectionSet(ConnectionEvents& events,
                                                      ConnectionLimits limits = {});

}  // namespace socket_io
