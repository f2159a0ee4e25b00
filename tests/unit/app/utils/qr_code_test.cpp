#include "app/utils/qr_code.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The three finder patterns: 7x7 squares, dark ring, light ring, dark 3x3 centre.
bool hasFinderAt(const QrCode& code, int top, int left) {
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const bool ring = row == 0 || row == 6 || column == 0 || column == 6;
            const bool centre = row >= 2 && row <= 4 && column >= 2 && column <= 4;
            if (code.dark(top + row, left + column) != (ring || centre)) {
                return false;
            }
        }
    }
    return true;
}

TEST(QrCodeTest, AnAddressBecomesACodeOfItsVersionWithItsThreeFinders) {
    struct Case {
        QByteArray text;
        int size;
    };
    // Version 2 (25 modules) holds 26 bytes at level M, version 3 (29) 42 bytes.
    const Case cases[] = {
        {"http://198.18.0.1:5124/", 25},
        {"http://192.168.100.200:5124/light/CAM1", 29},
    };
    for (const Case& each : cases) {
        const std::optional<QrCode> code = encodeQr(each.text);
        ASSERT_TRUE(code.has_value()) << each.text.toStdString();
        EXPECT_EQ(code->size, each.size) << each.text.toStdString();
        EXPECT_EQ(code->modules.size(), static_cast<std::size_t>(each.size * each.size));
        EXPECT_TRUE(hasFinderAt(*code, 0, 0));
        EXPECT_TRUE(hasFinderAt(*code, 0, code->size - 7));
        EXPECT_TRUE(hasFinderAt(*code, code->size - 7, 0));
    }
}

TEST(QrCodeTest, TextTooLongForAnyCodeGivesNone) {
    EXPECT_FALSE(encodeQr(QByteArray(8'000, 'x')).has_value());
}

}  // namespace
}  // namespace app
