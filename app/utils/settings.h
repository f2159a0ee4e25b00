#pragma once

#include <cstdint>

#include "app/utils/setting_value.h"

namespace app::settings {

// The number of connected lights at which the data host refuses a further handshake.
extern const SettingValue<std::int64_t> maxConnection;

}  // namespace app::settings
