#pragma once

#include <optional>
#include <sys/types.h>

namespace round_trip_bench {

// The resident memory of a process in KiB, from /proc/<pid>/status.
std::optional<long> residentKiB(pid_t pid);

// Raises the open-file limit of another process (the server under test) to its maximum, so that
// it can accept a thousand lights without the operator running ulimit first. False when the
// system does not allow it.
bool raiseOpenFileLimitOf(pid_t pid);

}  // namespace round_trip_bench
