#include "app/models/light_shortcut_record.h"

#include <variant>

#include "platform/state/text_form.h"

namespace app {
namespace {

std::string intentText(const ShortcutIntent& intent) {
    if (const auto* preview = std::get_if<PreviewIntent>(&intent)) {
        return "PreviewIntent(" + preview->id + ")";
    }
    return "LiveIntent";
}

std::string shortcutsText(const LightShortcutMap& shortcuts) {
    std::string text = "{";
    bool first = true;
    for (const auto& [keys, intent] : shortcuts) {
        text += (first ? "" : ", ") + state::listText(keys.keys()) + ": " + intentText(intent);
        first = false;
    }
    return text + "}";
}

}  // namespace

std::string toString(const ShortcutState& state) {
    std::string text = "{";
    bool first = true;
    for (const auto& [id, record] : state) {
        text += (first ? "" : ", ") + id + ": {shortcuts: " + shortcutsText(record.shortcuts) +
                ", keyboard_hook: {preview, live}}";
        first = false;
    }
    return text + "}";
}

}  // namespace app
