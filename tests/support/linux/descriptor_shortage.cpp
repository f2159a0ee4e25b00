#include "tests/support/descriptor_shortage.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace testing_support {
namespace {

// The listing's own descriptor is left out: it is closed again once the listing is read, and
// counting it would leave one more descriptor free than asked for whenever it was the highest.
int highestOpenDescriptor() {
    int highest = STDERR_FILENO;
    DIR* listing = opendir("/proc/self/fd");
    if (listing == nullptr) {
        return highest;
    }
    const int own = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        int descriptor = -1;
        std::from_chars(name.data(), name.data() + name.size(), descriptor);
        if (descriptor >= 0 && descriptor != own) {
            highest = std::max(highest, descriptor);
        }
    }
    closedir(listing);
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
