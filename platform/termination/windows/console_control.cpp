#include "platform/termination/windows/console_control.h"

#include <mutex>
#include <windows.h>

namespace termination {
namespace {

// The handler's thread and the owner's both reach the one that is held: the
// lock keeps the owner's end from overtaking a call in progress.
std::mutex heldLock;
std::function<void()>* heldRequested = nullptr;

BOOL WINAPI onConsoleControl(DWORD) {
    const std::lock_guard lock(heldLock);
    if (heldRequested == nullptr) {
        return FALSE;
    }
    (*heldRequested)();
    return TRUE;
}

}  // namespace

ConsoleControl::ConsoleControl(std::function<void()> requested)
    : m_requested(std::move(requested)) {
    {
        const std::lock_guard lock(heldLock);
        heldRequested = &m_requested;
    }
    m_installed = SetConsoleCtrlHandler(onConsoleControl, TRUE) != FALSE;
}

ConsoleControl::~ConsoleControl() {
    if (m_installed) {
        SetConsoleCtrlHandler(onConsoleControl, FALSE);
    }
    const std::lock_guard lock(heldLock);
    heldRequested = nullptr;
}

}  // namespace termination
