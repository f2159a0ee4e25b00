#pragma once

#include <cstdint>

namespace app::mixers {

// The tally values TSL UMD carries: 3.1 as its first two tally bits (1 red, 2 green), 5.0 as
// two-bit values of its left, right and text tallies.
enum class TslColor : std::uint8_t { off = 0, red = 1, green = 2, amber = 3 };

}  // namespace app::mixers
