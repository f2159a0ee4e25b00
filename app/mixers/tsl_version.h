#pragma once

#include <cstdint>

namespace app::mixers {

// The TSL UMD protocol a mixer speaks: 3.1 over UDP, 5.0 over UDP or TCP.
enum class TslVersion : std::uint8_t { v3_1, v5_0 };

}  // namespace app::mixers
