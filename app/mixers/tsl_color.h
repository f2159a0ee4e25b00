#pragma once

#include <cstdint>

namespace app::mixers {

// The tally values TSL UMD carries: 3.1 as its first two tally bits (1 red, 2 green), 5.0 as
// two-bit values of its left, right and text tallies.
enum class TslColor : std::uint8_t { off = 0, red = 1, green = 2, amber = 3 };

// Which colour means what, set per mixer: most mixers send red for programme and green for
// preview, but a TSL output can be set up otherwise, and the operator matches it here.
struct TslColors {
    TslColor live = TslColor::red;
    TslColor preview = TslColor::green;

    friend bool operator==(const TslColors&, const TslColors&) = default;
};

}  // namespace app::mixers
