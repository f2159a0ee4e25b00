#pragma once

#include <functional>
#include <memory>

namespace termination {

// While held, a request to end the process (Ctrl-C, SIGTERM; on Windows the
// console's close and Ctrl-C events) calls the handler on the event loop
// instead of ending the process at once, so that it can end cleanly. Only
// one may be held at a time.
class TerminationRequest {
public:
    TerminationRequest() = default;
    TerminationRequest(const TerminationRequest&) = delete;
    TerminationRequest& operator=(const TerminationRequest&) = delete;
    virtual ~TerminationRequest() = default;
};

std::unique_ptr<TerminationRequest> onTerminationRequest(std::function<void()> handler);

}  // namespace termination
