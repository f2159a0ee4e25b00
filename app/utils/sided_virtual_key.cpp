#include "app/utils/sided_virtual_key.h"

namespace app {
namespace {

constexpr int shift = 0x10;
constexpr int control = 0x11;
constexpr int alt = 0x12;
constexpr int leftShift = 0xA0;
constexpr int rightShift = 0xA1;
constexpr int leftControl = 0xA2;
constexpr int rightControl = 0xA3;
constexpr int leftAlt = 0xA4;
constexpr int rightAlt = 0xA5;

constexpr unsigned extendedKey = 0x100;
constexpr unsigned rightShiftScanCode = 0x36;

}  // namespace

int sidedVirtualKey(int virtualKey, unsigned scanCode) noexcept {
    const bool extended = (scanCode & extendedKey) != 0;
    switch (virtualKey) {
        case shift:
            return (scanCode & 0xFF) == rightShiftScanCode ? rightShift : leftShift;
        case control:
            return extended ? rightControl : leftControl;
        case alt:
            return extended ? rightAlt : leftAlt;
        default:
            return virtualKey;
    }
}

}  // namespace app
