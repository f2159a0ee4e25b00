#pragma once

#include <QCoroTask>

#include "platform/error_hook/uncaught_error_hook.h"

namespace errors {

// Starts a coroutine that nobody waits for. A failure inside it would otherwise
// stay in its promise unseen; here it reaches the uncaught-error hook.
inline void spawnGuarded(QCoro::Task<void> task) {
    [](QCoro::Task<void> inner) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            reportUncaughtError(std::current_exception());
        }
    }(std::move(task));
}

}  // namespace errors
