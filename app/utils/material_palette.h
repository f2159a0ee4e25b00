#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "ordelle/models/color.h"

namespace app {

// One colour of the Material Design palette: the colour that stands for it and its shades,
// lightest first. A primary colour stands as its 500 and has the shades 50 to 900; an accent
// stands as its A200 and has the shades A100, A200, A400 and A700.
struct MaterialColor {
    std::string_view name;
    ordelle::Color main;
    std::span<const ordelle::Color> shades;
};

// The primary colours (red to blue grey), then the accents (red accent to deep orange accent).
std::span<const MaterialColor> materialPalette();
inline constexpr std::size_t primaryColorCount = 19;

// Where a colour sits in the palette: the index of its colour and of the shade it is.
struct PalettePlace {
    std::size_t color;
    std::size_t shade;

    bool operator==(const PalettePlace&) const = default;
};

// The colour's place, or none for a colour that is not in the palette.
std::optional<PalettePlace> placeInPalette(ordelle::Color color);

}  // namespace app
