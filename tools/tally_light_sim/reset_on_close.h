#pragma once

#include <QtGlobal>

namespace tally_sim {

// Makes closing the socket send a reset instead of the usual orderly end, as the system does for
// a program that crashes with data still unread.
void setResetOnClose(qintptr descriptor);

}  // namespace tally_sim
