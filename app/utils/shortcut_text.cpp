#include "app/utils/shortcut_text.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/box_store/box_errors.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* previewsMember = "previews";
constexpr const char* liveMember = "live";

box_store::BoxTypeError shapeError(const std::string& what) {
    return box_store::BoxTypeError("The stored shortcut map is not valid: " + what + ".");
}

KeyId keyIdFrom(const Json& id) {
    const bool fits =
        id.is_number_integer() &&
        (!id.is_number_unsigned() || id.get<std::uint64_t>() <= std::numeric_limits<KeyId>::max());
    if (!fits) {
        throw shapeError("the key id " + id.dump() + " is not a 64-bit integer");
    }
    return id.get<KeyId>();
}

KeySet keySetFrom(const Json& ids) {
    if (!ids.is_array()) {
        throw shapeError("the key set " + ids.dump() + " is not an array");
    }
    KeySet keys;
    for (const Json& id : ids) {
        keys.insert(keyIdFrom(id));
    }
    return keys;
}

// The member's array, or an empty one when the member is missing.
Json arrayMember(const Json& light, const char* name) {
    const auto found = light.find(name);
    if (found == light.end()) {
        return Json::array();
    }
    if (!found->is_array()) {
        throw shapeError(std::string("\"") + name + "\" is not an array");
    }
    return *found;
}

LightShortcutMap lightShortcutsFrom(const std::string& lightId, const Json& light) {
    if (!light.is_object()) {
        throw shapeError("the shortcuts of " + lightId + " are not an object");
    }
    LightShortcutMap shortcuts;
    for (const Json& preview : arrayMember(light, previewsMember)) {
        shortcuts.insertOrAssign(keySetFrom(preview), PreviewIntent{lightId});
    }
    const KeySet live = keySetFrom(arrayMember(light, liveMember));
    if (!live.empty()) {
        shortcuts.insertOrAssign(live, LiveIntent{});
    }
    return shortcuts;
}

Json lightToJson(const LightShortcutMap& shortcuts) {
    Json previews = Json::array();
    std::optional<KeySet> live;
    for (const auto& [keys, intent] : shortcuts) {
        if (std::holds_alternative<PreviewIntent>(intent)) {
            previews.push_back(keys.keys());
        } else {
            live = keys;  // a later live entry wins
        }
    }
    Json light = Json::object();
    if (!previews.empty()) {
        light[previewsMember] = std::move(previews);
    }
    if (live) {
        light[liveMember] = live->keys();
    }
    return light;
}

}  // namespace

std::string shortcutsToText(const ShortcutsByLight& shortcuts) {
    Json root = Json::object();
    for (const auto& [lightId, lightShortcuts] : shortcuts) {
        root[lightId] = lightToJson(lightShortcuts);
    }
    return root.dump();
}

ShortcutsByLight shortcutsFromText(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        // Not only syntax: a number beyond a double's range fails as out_of_range.
        throw shapeError(error.what());
    }
    if (!root.is_object()) {
        throw shapeError("the text is not a JSON object");
    }
    ShortcutsByLight shortcuts;
    for (const auto& [lightId, light] : root.items()) {
        shortcuts.insertOrAssign(lightId, lightShortcutsFrom(lightId, light));
    }
    return shortcuts;
}

}  // namespace app
