#include "app/web/light_json.h"

#include <array>

namespace app::web {

nlohmann::ordered_json lightJson(const ordelle::TallyLight& light) {
    return {
        {"id", light.id()},
        {"nickname", light.nickname()},
        {"state", pageState(light.deviceState())},
        {"preview", cssColor(light.previewColor())},
        {"live", cssColor(light.liveColor())},
    };
}

std::string_view pageState(ordelle::DeviceState state) {
    using ordelle::DeviceState;
    switch (state) {
        case DeviceState::preview:
            return "preview";
        case DeviceState::live:
            return "live";
        case DeviceState::inactive:
            return "inactive";
        case DeviceState::init:
        case DeviceState::connecting:
        case DeviceState::disconnected:
            break;
    }
    return "connecting";
}

std::string cssColor(ordelle::Color color) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += digits[(color >> shift) & 0xF];
    }
    return text;
}

}  // namespace app::web
