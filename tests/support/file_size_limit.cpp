#include "tests/support/file_size_limit.h"

#include <stdexcept>

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t maxBytes) {
    getrlimit(RLIMIT_FSIZE, &m_previous);
    const rlimit limited{maxBytes, m_previous.rlim_max};
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        throw std::runtime_error("The file size limit cannot be set.");
    }
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

}  // namespace testing_support
