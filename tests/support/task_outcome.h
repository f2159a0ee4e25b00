#pragma once

#include <exception>
#include <optional>
#include <utility>

#include <QCoroTask>

namespace testing_support {

// Runs a task to its end on the event loop and gives its result, or the failure it
// ended with, so that a test can assert on either without a coroutine of its own.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;
};

template <class T>
Outcome<T> runToEnd(QCoro::Task<T> task) {
    Outcome<T> outcome;
    QCoro::waitFor([](QCoro::Task<T> inner, Outcome<T>& out) -> QCoro::Task<void> {
        try {
            out.value.emplace(co_await std::move(inner));
        } catch (...) {
            out.failure = std::current_exception();
        }
    }(std::move(task), outcome));
    return outcome;
}

inline std::exception_ptr runToEnd(QCoro::Task<void> task) {
    std::exception_ptr failure;
    QCoro::waitFor([](QCoro::Task<void> inner, std::exception_ptr& caught) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            caught = std::current_exception();
        }
    }(std::move(task), failure));
    return failure;
}

}  // namespace testing_support
