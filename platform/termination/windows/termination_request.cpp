#include "platform/termination/termination_request.h"

#include <QMetaObject>
#include <QObject>

#include "platform/error_hook/uncaught_error_hook.h"
#include "platform/termination/windows/console_control.h"

namespace termination {
namespace {

// The console's handler thread only posts to the event loop.
class ConsoleTerminationRequest final : public TerminationRequest {
public:
    explicit ConsoleTerminationRequest(std::function<void()> handler)
        : m_handler(std::move(handler)), m_control([this] {
              QMetaObject::invokeMethod(&m_context, errors::guarded([this] { m_handler(); }),
                                        Qt::QueuedConnection);
          }) {}

private:
    std::function<void()> m_handler;
    // Pending calls go with it; declared before the handler, so it goes after.
    QObject m_context;
    ConsoleControl m_control;
};

}  // namespace

std::unique_ptr<TerminationRequest> onTerminationRequest(std::function<void()> handler) {
    return std::make_unique<ConsoleTerminationRequest>(std::move(handler));
}

}  // namespace termination
