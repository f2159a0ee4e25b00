#include "platform/keyboard_hook/linux/x11_virtual_key.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace keyboard_hook {
namespace {

struct Case {
    unsigned long keysym;
    int virtualKey;
};

// The codes Windows gives the same keys, so that the key ids agree.
TEST(X11VirtualKey, GivesTheWindowsCodeOfTheSameKey) {
    const Case cases[] = {
        {XK_a, 0x41},
        {XK_z, 0x5A},
        {XK_A, 0x41},
        {XK_0, 0x30},
        {XK_9, 0x39},
        {XK_F1, 0x70},
        {XK_F24, 0x87},
        {XK_Control_L, 0xA2},
        {XK_Control_R, 0xA3},
        {XK_Shift_L, 0xA0},
        {XK_Shift_R, 0xA1},
        {XK_Alt_L, 0xA4},
        {XK_Alt_R, 0xA5},
        {XK_Super_L, 0x5B},
        {XK_Super_R, 0x5C},
        {XK_space, 0x20},
        {XK_Return, 0x0D},
        {XK_Escape, 0x1B},
        {XK_Delete, 0x2E},
        {XK_Insert, 0x2D},
        {XK_KP_1, 0x61},
        {XK_KP_End, 0x61},
        {XK_KP_Divide, 0x6F},
        {XK_semicolon, 0xBA},
        {XK_grave, 0xC0},
        {XK_apostrophe, 0xDE},
        {XK_Print, 0x2C},
        {XK_Pause, 0x13},
        {XF86XK_AudioMute, 0xAD},
        {XK_Hangul, 0x15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyFromX11(c.keysym, 38), c.virtualKey) << std::hex << c.keysym;
    }
}

TEST(X11VirtualKey, AKeyWithoutAWindowsCodeStaysApartFromEveryOther) {
    EXPECT_EQ(virtualKeyFromX11(0, 200), 0x100 + 200);
    EXPECT_EQ(virtualKeyFromX11(XF86XK_Launch5, 201), 0x100 + 201);
}

}  // namespace
}  // namespace keyboard_hook
