#pragma once

#include <cstdint>

namespace socket_io {

// Closes a socket descriptor that no Qt socket owns.
void closeDescriptor(std::intptr_t descriptor);

}  // namespace socket_io
