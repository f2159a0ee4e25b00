#pragma once

#include <sys/resource.h>
#include <vector>

namespace testing_support {

// Leaves this process only so many free descriptors, for as long as it lives: every descriptor
// below the lowered limit is taken, so that the next socket or accept past the spare ones fails
// for want of descriptors (EMFILE), as in a server whose table peers have filled.
class DescriptorShortage final {
public:
    explicit DescriptorShortage(int spare);
    DescriptorShortage(const DescriptorShortage&) = delete;
    DescriptorShortage& operator=(const DescriptorShortage&) = delete;
    ~DescriptorShortage() { end(); }

    // Gives the descriptors back and lifts the limit again.
    void end();

private:
    rlimit m_previous{};
    std::vector<int> m_fillers;
    bool m_ended = false;
};

}  // namespace testing_support
