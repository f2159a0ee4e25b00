#include "platform/termination/termination_request.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <signal.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

#include <QObject>
#include <QSocketNotifier>

#include "platform/error_hook/uncaught_error_hook.h"

namespace termination {
namespace {

// The write end of the pipe, for the signal handler; -1 when none is held.
volatile sig_atomic_t writeEnd = -1;

// Runs in the signal's context: only writes a byte, which the loop reads.
void onSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    if (writeEnd >= 0) {
        [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    }
    errno = saved;
}

class PosixTerminationRequest final : public TerminationRequest {
public:
    explicit PosixTerminationRequest(std::function<void()> handler)
        : m_handler(std::move(handler)) {
        if (pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            throw std::runtime_error("cannot make the signal pipe");
        }
        writeEnd = m_pipe[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { errors::runGuarded([this] { onReadable(); }); });
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &m_previousInt);
        sigaction(SIGTERM, &action, &m_previousTerm);
    }

    ~PosixTerminationRequest() override {
        sigaction(SIGINT, &m_previousInt, nullptr);
        sigaction(SIGTERM, &m_previousTerm, nullptr);
        writeEnd = -1;
        m_notifier.reset();
        close(m_pipe[0]);
        close(m_pipe[1]);
    }

private:
    void onReadable() {
        std::array<char, 16> bytes{};
        while (read(m_pipe[0], bytes.data(), bytes.size()) > 0) {
        }
        m_handler();
    }

    std::function<void()> m_handler;
    std::array<int, 2> m_pipe{-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
};

}  // namespace

std::unique_ptr<TerminationRequest> onTerminationRequest(std::function<void()> handler) {
    return std::make_unique<PosixTerminationRequest>(std::move(handler));
}

}  // namespace termination
