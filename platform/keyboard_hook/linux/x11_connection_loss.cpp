#include "platform/keyboard_hook/linux/x11_connection_loss.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <mutex>
#include <vector>

namespace keyboard_hook {
namespace {

// Xlib's handler is one for the whole process, so what it consults is too. It runs on whichever
// thread meets the loss, hence the lock.
struct Survivors {
    std::mutex mutex;
    std::vector<Display*> connections;
    XIOErrorHandler handlerBefore = nullptr;
};

Survivors& survivors() {
    static Survivors instance;
    return instance;
}

int onIOError(Display* display) {
    XIOErrorHandler before = nullptr;
    {
        Survivors& all = survivors();
        const std::scoped_lock lock(all.mutex);
        if (std::ranges::find(all.connections, display) != all.connections.end()) {
            return 0;
        }
        before = all.handlerBefore;
    }
    return before(display);
}

}  // namespace

void surviveConnectionLoss(Display* display, ConnectionLost onLost, void* context) {
    Survivors& all = survivors();
    {
        const std::scoped_lock lock(all.mutex);
        all.connections.push_back(display);
        // Installed again with each connection, in case a toolkit has put its own in since.
        if (const XIOErrorHandler current = XSetIOErrorHandler(&onIOError); current != &onIOError) {
            all.handlerBefore = current;
        }
    }
    XSetIOErrorExitHandler(display, onLost, context);
}

void forgetConnection(Display* display) {
    Survivors& all = survivors();
    const std::scoped_lock lock(all.mutex);
    std::erase(all.connections, display);
}

}  // namespace keyboard_hook
