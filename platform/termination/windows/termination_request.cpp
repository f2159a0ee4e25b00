#include "platform/termination/termination_request.h"

#include <windows.h>

#include <QMetaObject>
#include <QObject>

#include "platform/error_hook/uncaught_error_hook.h"

namespace termination {
namespace {

// The console calls its control handler on a thread of its own; the handler
// only posts to the event loop.
QObject* loopContext = nullptr;
std::function<void()>* requestHandler = nullptr;

BOOL WINAPI onConsoleControl(DWORD) {
    if (loopContext == nullptr) {
        return FALSE;
    }
    QMetaObject::invokeMethod(
        loopContext, [] { errors::runGuarded([] { (*requestHandler)(); }); }, Qt::QueuedConnection);
    return TRUE;
}

class ConsoleTerminationRequest final : public TerminationRequest {
public:
    explicit ConsoleTerminationRequest(std::function<void()> handler)
        : m_handler(std::move(handler)) {
        loopContext = &m_context;
        requestHandler = &m_handler;
        SetConsoleCtrlHandler(onConsoleControl, TRUE);
    }
    ~ConsoleTerminationRequest() override {
        SetConsoleCtrlHandler(onConsoleControl, FALSE);
        loopContext = nullptr;
        requestHandler = nullptr;
    }

private:
    std::function<void()> m_handler;
    QObject m_context;
};

}  // namespace

std::unique_ptr<TerminationRequest> onTerminationRequest(std::function<void()> handler) {
    return std::make_unique<ConsoleTerminationRequest>(std::move(handler));
}

}  // namespace termination
