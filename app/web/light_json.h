#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ordelle/models/color.h"
#include "ordelle/models/device_state.h"
#include "ordelle/models/tally_light.h"

namespace app::web {

// A light as the tally pages read it:
// {"id":...,"nickname":...,"state":"inactive|preview|live|connecting","preview":"#rrggbb",
// "live":"#rrggbb"}. The nickname is a JSON string like any other: the pages show it as text.
nlohmann::ordered_json lightJson(const ordelle::TallyLight& light);

// The state's name on the pages: a light met but not yet confirmed is "connecting".
std::string_view pageState(ordelle::DeviceState state);
// "#rrggbb"; the pages draw opaque colours, so the alpha is left out.
std::string cssColor(ordelle::Color color);

}  // namespace app::web
