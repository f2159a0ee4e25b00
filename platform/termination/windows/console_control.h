#pragma once

#include <functional>

namespace termination {

// The console's control events (Ctrl-C, Ctrl-Break, the console closing),
// which Windows reports on a thread of its own. Plain Win32, no Qt: while this
// is held, each event runs `requested` on that thread instead of ending the
// process; once it is gone, no call of `requested` runs or starts. One at a time.
class ConsoleControl final {
public:
    explicit ConsoleControl(std::function<void()> requested);
    ConsoleControl(const ConsoleControl&) = delete;
    ConsoleControl& operator=(const ConsoleControl&) = delete;
    ~ConsoleControl();

    // False when Windows refused the handler.
    bool isInstalled() const { return m_installed; }

private:
    std::function<void()> m_requested;
    bool m_installed = false;
};

}  // namespace termination
