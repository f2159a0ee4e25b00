#pragma once

#include <string>
#include <string_view>

namespace ordelle {

// What a light is doing. The order is fixed: stored states are its position plus one.
enum class DeviceState { init, connecting, disconnected, inactive, preview, live };

// The state's name, as the "state" messages carry it.
std::string_view wireName(DeviceState state);
// "DeviceState." followed by the name.
std::string toString(DeviceState state);

// Connected in some way: every state but disconnected. Only active lights are shown.
constexpr bool isActive(DeviceState state) {
    return state != DeviceState::disconnected;
}
// Able to take the operator's commands: confirmed and still connected.
constexpr bool isAvailable(DeviceState state) {
    return state != DeviceState::connecting && state != DeviceState::disconnected;
}

}  // namespace ordelle
