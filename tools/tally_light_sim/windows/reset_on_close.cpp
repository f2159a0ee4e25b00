#include "tools/tally_light_sim/reset_on_close.h"

#include <winsock2.h>

namespace tally_sim {

void setResetOnClose(qintptr descriptor) {
    // Lingering for no time at all on close is what turns the close into a reset.
    const linger immediately{1, 0};
    ::setsockopt(static_cast<SOCKET>(descriptor), SOL_SOCKET, SO_LINGER,
                 reinterpret_cast<const char*>(&immediately), sizeof immediately);
}

}  // namespace tally_sim
