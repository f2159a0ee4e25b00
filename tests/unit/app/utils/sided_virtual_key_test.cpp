#include "app/utils/sided_virtual_key.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(SidedVirtualKey, GivesShiftCtrlAndAltTheSideTheScanCodeSays) {
    struct Case {
        int virtualKey;
        unsigned scanCode;
        int expected;
    };
    const Case cases[] = {
        {0x10, 0x2A, 0xA0},   // left Shift
        {0x10, 0x36, 0xA1},   // right Shift
        {0x11, 0x1D, 0xA2},   // left Ctrl
        {0x11, 0x11D, 0xA3},  // right Ctrl: the extended key
        {0x12, 0x38, 0xA4},   // left Alt
        {0x12, 0x138, 0xA5},  // right Alt (AltGr)
        {0x41, 0x1E, 0x41},   // every other key keeps its code
        {0x0D, 0x11C, 0x0D},  // the keypad's Enter, as the hook reports it
        {0xA3, 0x11D, 0xA3},  // a code that has its side already
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sidedVirtualKey(c.virtualKey, c.scanCode), c.expected)
            << std::hex << c.virtualKey << " " << c.scanCode;
    }
}

}  // namespace
}  // namespace app
