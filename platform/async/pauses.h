#pragma once

#include <chrono>
#include <coroutine>
#include <memory>
#include <vector>

#include <QObject>

namespace async {

// Timed waits of coroutines that their owner can end early. A coroutine that
// waits here never outlives the owner: the owner's end wakes it, and the
// await then gives false, so it can stop before touching anything gone.
class Pauses final {
public:
    Pauses() = default;
    Pauses(const Pauses&) = delete;
    Pauses& operator=(const Pauses&) = delete;
    ~Pauses() { wakeAll(); }

    struct Waiter {
        std::coroutine_handle<> handle;
        bool wokenEarly = false;
    };

    class Awaiter {
    public:
        Awaiter(Pauses& owner, std::chrono::milliseconds duration)
            : m_owner(owner), m_duration(duration), m_waiter(std::make_shared<Waiter>()) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        // True when the whole time passed, false when woken early.
        bool await_resume() const noexcept { return !m_waiter->wokenEarly; }

    private:
        Pauses& m_owner;
        std::chrono::milliseconds m_duration;
        std::shared_ptr<Waiter> m_waiter;
    };

    // co_await pauses.pause(2s) gives true after the time, false when woken.
    [[nodiscard]] Awaiter pause(std::chrono::milliseconds duration) {
        return Awaiter(*this, duration);
    }

    // Ends every wait now.
    void wakeAll();

private:
    void finish(const std::shared_ptr<Waiter>& waiter);

    std::vector<std::shared_ptr<Waiter>> m_waiters;
    // Owns the timers, so that none fires after the owner.
    QObject m_context;
};

}  // namespace async
