#include "ordelle/models/device_state.h"

#include <array>
#include <cstddef>

namespace ordelle {
namespace {

constexpr std::array<std::string_view, 6> wireNames{"init",     "connecting", "disconnected",
                                                    "inactive", "preview",    "live"};

}  // namespace

std::string_view wireName(DeviceState state) {
    return wireNames.at(static_cast<std::size_t>(state));
}

std::string toString(DeviceState state) {
    return "DeviceState." + std::string(wireName(state));
}

}  // namespace ordelle
