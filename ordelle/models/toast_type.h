#pragma once

#include <string>

#include "ordelle/models/color.h"

namespace ordelle {

// The kinds of toast, in their fixed order. How long each stays on screen is
// set by the Timings of the application.
enum class ToastType { info, longinfo, success, error };

// The background of a toast of that kind.
Color toastBackground(ToastType type);

// "ToastType." followed by the name.
std::string toString(ToastType type);

}  // namespace ordelle
