#include "platform/async/gate.h"

#include <utility>

namespace async {

Gate::Pass Gate::Awaiter::await_resume() const {
    if (m_shared->closed) {
        return Pass();
    }
    // A coroutine let through by the one before it finds the gate still busy:
    // the pass is handed over, never dropped in between.
    m_shared->busy = true;
    return Pass(m_shared);
}

Gate::Pass& Gate::Pass::operator=(Pass&& other) noexcept {
    if (this != &other) {
        release();
        m_shared = std::move(other.m_shared);
    }
    return *this;
}

void Gate::Pass::release() {
    const std::shared_ptr<Shared> shared = std::exchange(m_shared, nullptr);
    if (!shared || shared->closed) {
        return;
    }
    shared->busy = false;
    if (!shared->waiting.empty()) {
        std::coroutine_handle<> next = shared->waiting.front();
        shared->waiting.pop_front();
        next.resume();
    }
}

Gate::~Gate() {
    m_shared->closed = true;
    while (!m_shared->waiting.empty()) {
        std::coroutine_handle<> next = m_shared->waiting.front();
        m_shared->waiting.pop_front();
        next.resume();
    }
}

}  // namespace async
