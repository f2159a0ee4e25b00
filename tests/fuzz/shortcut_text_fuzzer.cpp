#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/utils/shortcut_text.h"
#include "platform/box_store/box_errors.h"

// Any text in the shortcut box (a damaged or edited file): reading it must
// end in shortcuts or in the box's type error, and what was read must write
// out as text that reads back to the same shortcuts (after one writing, since
// reading folds a preview equal to the live key set into the live entry).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    app::ShortcutsByLight read;
    try {
        read = app::shortcutsFromText(text);
    } catch (const box_store::BoxTypeError&) {
        return 0;
    }
    const std::string written = app::shortcutsToText(read);
    if (app::shortcutsToText(app::shortcutsFromText(written)) != written) {
        __builtin_trap();
    }
    return 0;
}
