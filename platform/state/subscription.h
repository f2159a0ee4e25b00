#pragma once

#include <memory>

namespace state {

namespace detail {
class Element;
class WatcherBase;
}  // namespace detail

// A watcher's hold on a holder. Dropping it stops the calls; the last one of
// an auto-dispose holder lets the holder go.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::Element> element,
                 std::shared_ptr<detail::WatcherBase> watcher);
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void reset();

private:
    std::weak_ptr<detail::Element> m_element;
    std::shared_ptr<detail::WatcherBase> m_watcher;
};

}  // namespace state
