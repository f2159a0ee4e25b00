#pragma once

using Display = struct _XDisplay;

namespace keyboard_hook {

// The Windows virtual-key code of an X key: found by the key's unshifted
// symbol in the current layout, as Windows finds the code of a key by its
// layout, so that a key gives the same key id here as on Windows. Left and
// right modifiers keep their side; the numeric keypad stays the keypad
// whatever the Num Lock. A key without a Windows code gets a code above
// every Windows code (0x100 plus its X key code), so that it still counts as
// held and never passes for another key.
int virtualKeyFromX11(unsigned long keysym, int keycode) noexcept;

// The Windows virtual-key code of the key with this X key code on the display:
// by the key's first symbol in the display's keymap, whatever modifiers are
// held, so that Shift+1 is still the key 1. Every reader of X keys (the hook,
// a window's own key events) goes through here and agrees on the key.
int virtualKeyOfX11Key(Display* display, int keycode);

}  // namespace keyboard_hook
