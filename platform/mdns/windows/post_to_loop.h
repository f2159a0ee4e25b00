#pragma once

#include <functional>

namespace mdns {

// Runs a function on the event loop, later; callable from any thread. The
// Windows API calls back on threads of its own: what it reports reaches the
// program only through this, so that the program's logic stays on the loop.
using PostToLoop = std::function<void(std::function<void()>)>;

}  // namespace mdns
