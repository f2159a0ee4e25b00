#include "app/utils/coalesced_write.h"

#include <utility>

#include "platform/error_hook/uncaught_error_hook.h"

namespace app {

CoalescedWrite::CoalescedWrite(std::chrono::milliseconds interval, const Clock& clock,
                               std::function<void()> write)
    : m_interval(interval), m_clock(clock), m_write(std::move(write)) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                     errors::guarded([this](auto&&...) { flush(); }));
}

void CoalescedWrite::request() {
    m_pending = true;
    if (m_timer.isActive()) {
        return;  // the write at the end of the interval takes this change along
    }
    const std::chrono::steady_clock::time_point now = m_clock.now();
    if (!m_lastWrite || now - *m_lastWrite >= m_interval) {
        writeNow();
        return;
    }
    m_timer.start(std::chrono::ceil<std::chrono::milliseconds>(*m_lastWrite + m_interval - now));
}

void CoalescedWrite::flush() {
    if (m_pending) {
        writeNow();
    }
}

void CoalescedWrite::writeNow() {
    m_timer.stop();
    m_pending = false;
    m_lastWrite = m_clock.now();
    m_write();
}

}  // namespace app
