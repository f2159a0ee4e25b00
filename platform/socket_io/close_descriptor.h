#pragma once

#include <QtGlobal>

namespace socket_io {

// Closes a socket descriptor that no Qt socket owns.
void closeDescriptor(qintptr descriptor);

}  // namespace socket_io
