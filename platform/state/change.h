#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/state/observer.h"
#include "platform/state/text_form.h"

namespace state::detail {

class WatcherBase {
public:
    virtual ~WatcherBase() = default;
    bool active = true;
};

template <class T>
class Watcher final : public WatcherBase {
public:
    explicit Watcher(std::function<void(const T&, const T&)> callback)
        : m_callback(std::move(callback)) {}
    void call(const T& previous, const T& next) { m_callback(previous, next); }

private:
    std::function<void(const T&, const T&)> m_callback;
};

template <class T>
class SharedValueText final : public ValueText {
public:
    explicit SharedValueText(const T& value) : m_value(value) {}
    std::string text() const override { return textOf(m_value); }

private:
    const T& m_value;
};

// One replacement of a holder's value, waiting to be delivered to its watchers.
class ChangeBase {
public:
    virtual ~ChangeBase() = default;
    virtual void deliver(WatcherBase& watcher) const = 0;
};

template <class T>
class Change final : public ChangeBase {
public:
    Change(std::shared_ptr<const T> previous, std::shared_ptr<const T> next)
        : m_previous(std::move(previous)), m_next(std::move(next)) {}

    void deliver(WatcherBase& watcher) const override {
        static_cast<Watcher<T>&>(watcher).call(*m_previous, *m_next);
    }

private:
    std::shared_ptr<const T> m_previous;
    std::shared_ptr<const T> m_next;
};

class Element;

// Hands a replacement to the container that owns the element: the observer
// hears of it at once, the watchers in order (see Container::publish).
void publish(Element& element, const ValueText& previous, const ValueText& next,
             std::unique_ptr<ChangeBase> change);

}  // namespace state::detail
