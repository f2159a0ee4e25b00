#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/state/change.h"

namespace state {

class Container;

// Type-erased side of a notifier, as the container keeps it.
class NotifierBase {
public:
    NotifierBase() = default;
    NotifierBase(const NotifierBase&) = delete;
    NotifierBase& operator=(const NotifierBase&) = delete;
    virtual ~NotifierBase() = default;

    // The current value's text form, for the observer.
    virtual std::string describe() const = 0;

private:
    friend class Container;
    detail::Element* m_element = nullptr;

protected:
    detail::Element* element() const noexcept { return m_element; }
};

// Keeps one immutable value of type T and replaces it as a whole. Each
// replacement reaches the observer and then every watcher, in order.
template <class T>
class Notifier : public NotifierBase {
public:
    using State = T;

    const T& state() const noexcept { return *m_state; }
    std::string describe() const override { return textOf(*m_state); }

protected:
    explicit Notifier(T initial) : m_state(std::make_shared<const T>(std::move(initial))) {}

    void setState(T next) {
        std::shared_ptr<const T> previous =
            std::exchange(m_state, std::make_shared<const T>(std::move(next)));
        if (element() != nullptr) {
            detail::publish(*element(), detail::SharedValueText<T>(*previous),
                            detail::SharedValueText<T>(*m_state),
                            std::make_unique<detail::Change<T>>(previous, m_state));
        }
    }

private:
    std::shared_ptr<const T> m_state;
};

// A holder whose value is an object offering operations and keeping no state
// of its own (the controllers). Its text form is the object's kind.
class Service : public Notifier<std::monostate> {
public:
    explicit Service(std::string kind) : Notifier(std::monostate{}), m_kind(std::move(kind)) {}
    std::string describe() const override { return "Instance of '" + m_kind + "'"; }

private:
    std::string m_kind;
};

}  // namespace state
