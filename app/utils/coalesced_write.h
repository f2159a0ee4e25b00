#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QTimer>

#include "app/models/clock.h"

namespace app {

// A write of something that is stored whole, asked for after each change and carried out at most
// once per interval: the first change after a quiet stretch is written at once, and the changes
// that follow within the interval are written together when it is over. What still waits is
// written by flush(), which the owner calls before it goes. An interval of zero writes every
// change at once.
class CoalescedWrite final {
public:
    CoalescedWrite(std::chrono::milliseconds interval, const Clock& clock,
                   std::function<void()> write);
    CoalescedWrite(const CoalescedWrite&) = delete;
    CoalescedWrite& operator=(const CoalescedWrite&) = delete;
    ~CoalescedWrite() = default;

    // Something changed that must reach the store.
    void request();
    // Writes at once what waits, if anything does.
    void flush();

private:
    void writeNow();

    const std::chrono::milliseconds m_interval;
    const Clock& m_clock;
    const std::function<void()> m_write;
    QTimer m_timer;
    bool m_pending = false;
    std::optional<std::chrono::steady_clock::time_point> m_lastWrite;
};

}  // namespace app
