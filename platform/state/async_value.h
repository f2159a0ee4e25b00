#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/state/text_form.h"

namespace state {

// The value of an asynchronous holder: the last value (if any), a loading mark
// while a new one is being worked out, and the error of the last attempt.
template <class T>
class AsyncValue {
public:
    static AsyncValue data(T value) { return AsyncValue(std::move(value), false, std::nullopt); }
    static AsyncValue loading() {
        return AsyncValue(std::nullopt, false, std::nullopt).asLoading();
    }

    // The same last value, marked as loading; a previous error is cleared.
    AsyncValue asLoading() const { return AsyncValue(m_value, true, std::nullopt); }
    // The same last value, with the error of the attempt that failed.
    AsyncValue withError(std::string error) const {
        return AsyncValue(m_value, false, std::move(error));
    }

    bool isLoading() const noexcept { return m_isLoading; }
    bool hasValue() const noexcept { return m_value.has_value(); }
    const T& value() const { return m_value.value(); }
    const std::optional<std::string>& error() const noexcept { return m_error; }

    bool operator==(const AsyncValue&) const = default;

private:
    AsyncValue(std::optional<T> value, bool isLoading, std::optional<std::string> error)
        : m_value(std::move(value)), m_isLoading(isLoading), m_error(std::move(error)) {}

    std::optional<T> m_value;
    bool m_isLoading;
    std::optional<std::string> m_error;
};

template <class T>
std::string toString(const AsyncValue<T>& async) {
    const std::string value = async.hasValue() ? textOf(async.value()) : "null";
    if (async.error()) {
        return "AsyncError(error: " + *async.error() + ", value: " + value + ")";
    }
    return std::string(async.isLoading() ? "AsyncLoading" : "AsyncData") + "(value: " + value + ")";
}

}  // namespace state
