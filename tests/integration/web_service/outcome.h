#pragma once

#include <exception>
#include <optional>

#include "tests/support/task_outcome.h"

namespace web_service_testing {

using testing_support::Outcome;
using testing_support::runToEnd;

// Rethrows the failure as E; nothing when there was none or it was of another type.
template <class E>
std::optional<E> failureAs(const std::exception_ptr& failure) {
    if (!failure) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const E& known) {
        return known;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace web_service_testing
