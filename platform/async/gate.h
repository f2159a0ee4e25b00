#pragma once

#include <coroutine>
#include <deque>
#include <memory>

namespace async {

// Lets one coroutine at a time through a stretch of steps that wait; the
// others wait at the gate in the order they came. The pass that a coroutine
// gets opens the gate for the next one when it is dropped. When the gate goes,
// everyone still waiting is let through with an empty pass, so that no
// coroutine is left suspended; they must check that what they work on still
// exists.
class Gate final {
    struct Shared {
        bool busy = false;
        bool closed = false;
        std::deque<std::coroutine_handle<>> waiting;
    };

public:
    class Pass {
    public:
        Pass() = default;
        explicit Pass(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
        Pass(Pass&& other) noexcept = default;
        Pass& operator=(Pass&& other) noexcept;
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass() { release(); }

    private:
        void release();
        std::shared_ptr<Shared> m_shared;
    };

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
        bool await_ready() const noexcept { return !m_shared->busy; }
        void await_suspend(std::coroutine_handle<> handle) { m_shared->waiting.push_back(handle); }
        Pass await_resume() const;

    private:
        std::shared_ptr<Shared> m_shared;
    };

    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate();

    // co_await gate.enter() gives the pass once it is this coroutine's turn.
    [[nodiscard]] Awaiter enter() { return Awaiter(m_shared); }
    bool isBusy() const noexcept { return m_shared->busy; }

private:
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

}  // namespace async
