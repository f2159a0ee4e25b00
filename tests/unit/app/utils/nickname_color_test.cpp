#include "app/utils/nickname_color.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(NicknameColor, BlackOnLightBackgroundsWhiteOnDarkOnes) {
    constexpr ordelle::Color black = 0xFF000000;
    constexpr ordelle::Color white = 0xFFFFFFFF;
    const std::pair<ordelle::Color, ordelle::Color> cases[] = {
        {ordelle::defaultPreviewColor, black},  // yellow 500
        {ordelle::defaultLiveColor, white},     // green 500
        {black, white},
        {white, black},
        {0xFFF44336, white},  // red 500
        {0xFF03A9F4, white},  // light blue 500: 0.35
        {0xFF00BCD4, black},  // cyan 500: 0.42
        {0x00FFEB3B, black},  // alpha plays no part
    };
    for (const auto& [background, nickname] : cases) {
        EXPECT_EQ(nicknameColorOn(background), nickname) << ordelle::colorText(background);
    }
}

TEST(NicknameColor, RelativeLuminanceRunsFromBlackToWhite) {
    EXPECT_DOUBLE_EQ(relativeLuminance(0xFF000000), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(0xFFFFFFFF), 1.0);
    EXPECT_NEAR(relativeLuminance(0xFF808080), 0.2159, 1e-4);
}

}  // namespace
}  // namespace app
