#pragma once

#include <cstdint>

#include "platform/keyboard_hook/keyboard_hook.h"

namespace keyboard_hook {

// A keyboard that tests press by hand; events go straight to the listener.
class FakeKeyboardHook final : public KeyboardHook {
public:
    bool initialize() override { return true; }

    void send(const KeyEvent& event) const { deliver(event); }
    void press(int virtualKey) const {
        send({.message = KeyMessage::keyDown, .virtualKey = virtualKey});
    }
    void release(int virtualKey) const {
        send({.message = KeyMessage::keyUp, .virtualKey = virtualKey, .flags = KeyEvent::upFlag});
    }
};

}  // namespace keyboard_hook
