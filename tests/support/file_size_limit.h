#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

// Caps the size of every file this process writes, for as long as it lives,
// so that a test can make a real write fail (EFBIG) at a chosen size. The
// signal the system would send instead is ignored meanwhile.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t maxBytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

}  // namespace testing_support
