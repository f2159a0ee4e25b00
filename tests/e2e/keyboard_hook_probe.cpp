// Runs the system-wide keyboard hook alone on the X display, without a window, and prints
// "listening" once it watches the keyboard, then "key <virtual-key code in hex>" for every press
// that reaches it. It runs until it is ended; its diagnostics go to the standard error.
#include <cstdio>
#include <memory>

#include <QCoreApplication>

#include "platform/keyboard_hook/make_keyboard_hook.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const std::unique_ptr<keyboard_hook::KeyboardHook> hook = keyboard_hook::makeKeyboardHook();
    if (!hook->initialize()) {
        std::fprintf(stderr, "no system-wide keyboard hook on this display\n");
        return 2;
    }
    const keyboard_hook::Listening listening =
        hook->listen([](const keyboard_hook::KeyEvent& event) {
            if (!event.isRelease()) {
                std::printf("key 0x%x\n", static_cast<unsigned>(event.virtualKey));
                std::fflush(stdout);
            }
        });
    std::printf("listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
