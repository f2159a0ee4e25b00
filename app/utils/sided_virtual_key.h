#pragma once

namespace app {

// The virtual-key code of a key from a window's key message, with the side that the
// system-wide hook reports. A window's messages name Shift, Ctrl and Alt by their unsided
// codes (0x10, 0x11, 0x12); the scan code says which side was pressed: right Shift has its own
// (0x36), right Ctrl and right Alt carry the extended-key bit (0x100) on the left key's code.
// Every other code is already the hook's.
int sidedVirtualKey(int virtualKey, unsigned scanCode) noexcept;

}  // namespace app
