#include "app/utils/material_palette.h"

#include <set>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(MaterialPalette, NineteenPrimariesThenSixteenAccentsEachWithItsShades) {
    const std::span<const MaterialColor> palette = materialPalette();
    ASSERT_EQ(palette.size(), 35U);
    ASSERT_EQ(primaryColorCount, 19U);
    EXPECT_EQ(palette.front().name, "red");
    EXPECT_EQ(palette[18].name, "blueGrey");
    EXPECT_EQ(palette[19].name, "redAccent");
    EXPECT_EQ(palette.back().name, "deepOrangeAccent");
    std::set<ordelle::Color> seen;
    for (std::size_t index = 0; index < palette.size(); ++index) {
        const MaterialColor& color = palette[index];
        const bool isAccent = index >= primaryColorCount;
        ASSERT_EQ(color.shades.size(), isAccent ? 4U : 10U) << color.name;
        // A primary stands as its 500, an accent as its A200.
        EXPECT_EQ(color.main, color.shades[isAccent ? 1 : 5]) << color.name;
        for (const ordelle::Color shade : color.shades) {
            EXPECT_EQ(shade >> 24, 0xFFU) << color.name;
            EXPECT_TRUE(seen.insert(shade).second) << color.name << " repeats " << shade;
        }
    }
}

TEST(MaterialPalette, FindsTheColourAndShadeOfAColour) {
    const std::pair<ordelle::Color, std::optional<PalettePlace>> cases[] = {
        {ordelle::defaultLiveColor, PalettePlace{9, 5}},      // green 500
        {ordelle::defaultPreviewColor, PalettePlace{12, 5}},  // yellow 500
        {0xFFFFEBEE, PalettePlace{0, 0}},                     // red 50
        {0xFF263238, PalettePlace{18, 9}},                    // blue grey 900
        {0xFFFF5252, PalettePlace{19, 1}},                    // red accent A200
        {0xFFDD2C00, PalettePlace{34, 3}},                    // deep orange accent A700
        {0xFF123456, std::nullopt},
        {0x004CAF50, std::nullopt},  // green 500 without its alpha is another colour
    };
    for (const auto& [color, place] : cases) {
        EXPECT_EQ(placeInPalette(color), place) << ordelle::colorText(color);
    }
}

}  // namespace
}  // namespace app
