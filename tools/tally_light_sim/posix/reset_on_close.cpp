#include "tools/tally_light_sim/reset_on_close.h"

#include <sys/socket.h>

namespace tally_sim {

void setResetOnClose(qintptr descriptor) {
    // Lingering for no time at all on close is what turns the close into a reset.
    const linger immediately{1, 0};
    ::setsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_LINGER, &immediately,
                 sizeof immediately);
}

}  // namespace tally_sim
