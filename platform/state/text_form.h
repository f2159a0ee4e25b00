#pragma once

#include <concepts>
#include <string>
#include <variant>
#include <vector>

namespace state {

// Text forms of the plain values that holders keep; the program's own value
// types provide toString() in their own namespaces, found by argument lookup.
inline std::string toString(const std::string& value) {
    return value;
}
inline std::string toString(bool value) {
    return value ? "true" : "false";
}
inline std::string toString(std::monostate) {
    return "null";
}

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)std::string toString(T value) {
    return std::to_string(value);
}

template <class T>
std::string toString(const std::vector<T>& values);

template <class T>
std::string textOf(const T& value) {
    return toString(value);
}

// "[a, b, c]" with each element in its own text form.
template <class Range>
std::string listText(const Range& values) {
    std::string text = "[";
    bool first = true;
    for (const auto& value : values) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += textOf(value);
    }
    return text + "]";
}

template <class T>
std::string toString(const std::vector<T>& values) {
    return listText(values);
}

}  // namespace state
