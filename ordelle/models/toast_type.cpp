#include "ordelle/models/toast_type.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ordelle {
namespace {

struct ToastKind {
    std::string_view name;
    Color background;
};

constexpr std::array<ToastKind, 5> kinds{{
    {"info", 0xFF137CBD},
    {"longinfo", 0xFF137CBD},
    {"success", 0xFF0E995F},
    {"error", 0xFFD03913},
    {"longerror", 0xFFD03913},
}};

}  // namespace

Color toastBackground(ToastType type) {
    return kinds.at(static_cast<std::size_t>(type)).background;
}

std::string toString(ToastType type) {
    return "ToastType." + std::string(kinds.at(static_cast<std::size_t>(type)).name);
}

}  // namespace ordelle
