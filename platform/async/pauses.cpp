#include "platform/async/pauses.h"

#include <algorithm>

#include <QTimer>

namespace async {

void Pauses::Awaiter::await_suspend(std::coroutine_handle<> handle) {
    m_waiter->handle = handle;
    m_owner.m_waiters.push_back(m_waiter);
    std::weak_ptr<Waiter> weak = m_waiter;
    QTimer::singleShot(m_duration, &m_owner.m_context, [owner = &m_owner, weak] {
        if (std::shared_ptr<Waiter> waiter = weak.lock()) {
            owner->finish(waiter);
        }
    });
}

void Pauses::finish(const std::shared_ptr<Waiter>& waiter) {
    auto found = std::ranges::find(m_waiters, waiter);
    if (found == m_waiters.end()) {
        return;
    }
    m_waiters.erase(found);
    waiter->handle.resume();
}

void Pauses::wakeAll() {
    const std::vector<std::shared_ptr<Waiter>> woken = std::exchange(m_waiters, {});
    for (const std::shared_ptr<Waiter>& waiter : woken) {
        waiter->wokenEarly = true;
        waiter->handle.resume();
    }
}

}  // namespace async
