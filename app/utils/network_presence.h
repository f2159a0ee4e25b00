#pragma once

namespace app {

// Whether the machine has any network at all: an interface that is up and running,
// not the loopback, with an address. Says nothing of whether a given host is reachable.
bool isAnyNetworkConnected();

}  // namespace app
