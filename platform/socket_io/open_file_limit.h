#pragma once

#include <cstddef>
#include <optional>

namespace socket_io {

// Raises this process's limit of open descriptors to the most it may have, so that a server with
// a thousand lights, or a swarm of a thousand simulated ones, does not run out of sockets at the
// usual default of 1024. Gives the limit now in force; nothing where the system sets none that a
// program could raise (Windows).
std::optional<std::size_t> raiseOpenFileLimit();

// The limit of open descriptors now in force; nothing where the system sets none.
std::optional<std::size_t> openFileLimit();

}  // namespace socket_io
