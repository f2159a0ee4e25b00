#pragma once

#include <exception>
#include <string>
#include <utility>

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUncaughtError)

namespace errors {

// The text that an error shows in diagnostics: what() of a standard exception
// (the program's own exceptions give their text form there).
std::string errorText(const std::exception_ptr& error);

// The last stop of every error that nothing else caught: writes one
// "[main:21] error <text>" line and lets the program go on.
void reportUncaughtError(const std::exception_ptr& error);

// Runs one entry point from the event loop so that no exception can cross the
// loop: a failure is reported and the call returns normally.
template <class Callable>
void runGuarded(Callable&& callable) noexcept {
    try {
        std::forward<Callable>(callable)();
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

// Wraps a slot or callback so that each of its calls runs behind the guard.
template <class Callable>
auto guarded(Callable callable) {
    return [callable = std::move(callable)](auto&&... args) mutable noexcept {
        runGuarded([&] { callable(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace errors
