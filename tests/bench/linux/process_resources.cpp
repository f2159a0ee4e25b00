#include "tests/bench/process_resources.h"

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace round_trip_bench {

std::optional<long> residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

bool raiseOpenFileLimitOf(pid_t pid) {
    rlimit limit{};
    if (prlimit(pid, RLIMIT_NOFILE, nullptr, &limit) != 0) {
        return false;
    }
    limit.rlim_cur = limit.rlim_max;
    return prlimit(pid, RLIMIT_NOFILE, &limit, nullptr) == 0;
}

}  // namespace round_trip_bench
