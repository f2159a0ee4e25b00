#include "tests/support/descriptor_shortage.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

namespace testing_support {
namespace {

int highestOpenDescriptor() {
    int highest = 2;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    return highest;
}

}  // namespace

DescriptorShortage::DescriptorShortage(int spare) {
    getrlimit(RLIMIT_NOFILE, &m_previous);
    // The holes below the highest descriptor would be handed out first: fill them.
    const int highest = highestOpenDescriptor();
    int filler = dup(STDERR_FILENO);
    while (filler >= 0 && filler < highest) {
        m_fillers.push_back(filler);
        filler = dup(STDERR_FILENO);
    }
    // The last one went past the highest; it is given back and counts among the spare ones.
    if (filler >= 0) {
        close(filler);
    }
    rlimit lowered = m_previous;
    lowered.rlim_cur = static_cast<rlim_t>(highest + 1 + spare);
    setrlimit(RLIMIT_NOFILE, &lowered);
}

void DescriptorShortage::end() {
    if (std::exchange(m_ended, true)) {
        return;
    }
    for (const int filler : m_fillers) {
        close(filler);
    }
    setrlimit(RLIMIT_NOFILE, &m_previous);
}

}  // namespace testing_support
