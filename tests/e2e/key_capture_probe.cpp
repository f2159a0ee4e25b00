// Opens the live key set dialog on the X display and runs the system-wide keyboard hook beside
// it. F12 ends the keys: once both have read it (each reads its keys in order, so both have
// read every key before it), it prints the key ids each read ("hook:" and "field:", in hex,
// sorted) and exits 0 when they are the same keys, 1 when not. It exits 2 when F12 does not
// come in time and 3 when a key closed the dialog.
//
//   key_capture_probe <window title>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "app/controllers/shortcut_editor.h"
#include "app/models/key_set.h"
#include "app/utils/key_code.h"
#include "app/utils/windows_virtual_key.h"
#include "app/widgets/key_capture_field.h"
#include "app/widgets/live_shortcut_dialog.h"
#include "platform/keyboard_hook/make_keyboard_hook.h"
#include "platform/state/container.h"

namespace {

std::string sortedHex(const app::KeySet& keys) {
    std::vector<app::KeyId> ids = keys.keys();
    std::ranges::sort(ids);
    std::string text;
    for (app::KeyId id : ids) {
        char number[24];
        std::snprintf(number, sizeof number, " 0x%llx", static_cast<unsigned long long>(id));
        text += number;
    }
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: key_capture_probe <window title>\n");
        return 64;
    }
    const app::KeyId last = app::logicalKey(app::KeyCode::f12);

    std::unique_ptr<keyboard_hook::KeyboardHook> hook = keyboard_hook::makeKeyboardHook();
    if (!hook->initialize()) {
        std::fprintf(stderr, "no system-wide keyboard hook on this display\n");
        return 2;
    }
    app::KeySet hooked;
    const keyboard_hook::Listening listening =
        hook->listen([&hooked](const keyboard_hook::KeyEvent& event) {
            if (!event.isRelease()) {
                hooked.insert(app::keyIdFromVirtualKey(event.virtualKey));
            }
        });

    state::Container container;
    app::ShortcutEditor editor(container);
    app::LiveShortcutDialog dialog(editor);
    dialog.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    QObject::connect(&dialog, &QDialog::finished, [] {
        std::fprintf(stderr, "a key closed the dialog\n");
        QCoreApplication::exit(3);
    });

    // The two readers get each key at their own pace: compare once both have them all.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const app::KeySet& captured = dialog.field()->keys();
        if (!hooked.contains(last) || !captured.contains(last)) {
            return;
        }
        std::printf("hook:%s\nfield:%s\n", sortedHex(hooked).c_str(), sortedHex(captured).c_str());
        std::fflush(stdout);
        QCoreApplication::exit(hooked == captured ? 0 : 1);
    });
    poll.start(50);
    QTimer::singleShot(30'000, [&] {
        std::printf("hook:%s\nfield:%s\n", sortedHex(hooked).c_str(),
                    sortedHex(dialog.field()->keys()).c_str());
        std::fprintf(stderr, "F12 did not come\n");
        QCoreApplication::exit(2);
    });

    dialog.show();
    return QApplication::exec();
}
