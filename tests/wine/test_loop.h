#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/async/post_to_loop.h"

// The event loop of a Wine test program: what other threads post waits in a
// queue until the test's thread runs it.
class TestLoop final {
public:
    async::PostToLoop post() {
        return [this](std::function<void()> function) {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(function));
            m_posted.notify_all();
        };
    }

    // Runs what is posted until `done` holds; false when the limit came first.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::function<void()> next;
            {
                std::unique_lock lock(m_mutex);
                if (!m_posted.wait_until(lock, deadline, [this] { return !m_queue.empty(); })) {
                    return false;
                }
                next = std::move(m_queue.front());
                m_queue.pop_front();
            }
            next();
        }
        return true;
    }

    // Runs everything posted so far, and what that posts in turn.
    void runPending() {
        runUntil([this] {
            const std::lock_guard lock(m_mutex);
            return m_queue.empty();
        });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_queue;
};
