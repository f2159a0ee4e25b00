#pragma once

#include <cstdint>
#include <string>

namespace ordelle {

// A colour as 32-bit ARGB: alpha in the top byte, then red, green and blue.
using Color = std::uint32_t;

// Green 500 and yellow 500 of the Material palette.
inline constexpr Color defaultLiveColor = 0xFF4CAF50;
inline constexpr Color defaultPreviewColor = 0xFFFFEB3B;

// "Color(0xff4caf50)": diagnostics only.
std::string colorText(Color color);

}  // namespace ordelle
