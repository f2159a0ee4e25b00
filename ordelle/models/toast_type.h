#pragma once

#include <string>

#include "ordelle/models/color.h"

namespace ordelle {

// The kinds of toast, in their fixed order. How long each stays on screen is
// set by the Timings of the application.
enum class ToastType { info, longinfo, success, error, longerror };

// Whether it stays the longer time: for what the operator must not miss.
constexpr bool staysLong(ToastType type) {
    return type == ToastType::longinfo || type == ToastType::longerror;
}

constexpr bool isError(ToastType type) {
    return type == ToastType::error || type == ToastType::longerror;
}

// The background of a toast of that kind.
Color toastBackground(ToastType type);

// "ToastType." followed by the name.
std::string toString(ToastType type);

}  // namespace ordelle
