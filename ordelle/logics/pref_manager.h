#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ordelle {

// The kinds of value a preference can hold.
enum class PreferenceType { text, integer, real, flag, textList };

using PreferenceValue =
    std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>>;

// The preferences of the program. Each key's name is also its name in the store.
enum class AppPreferences {
    alias,  // text: the deployment of the web service, "prod" or "dev"
};

std::string_view preferenceName(AppPreferences key);
PreferenceType preferenceType(AppPreferences key);

// PreferenceManager: the preferences, kept in the program's settings store (QSettings,
// beside the other settings). It holds nothing between calls, so it is plain functions.

// The stored value, as the key's type; nothing when none is stored, or when the stored value
// is not one that the key takes (a warning line says so).
std::optional<PreferenceValue> getPreference(AppPreferences key);
// Stores a text under the key's name; whether the store accepted it. A key of another
// type is refused.
bool setPreference(AppPreferences key, const std::string& value);

}  // namespace ordelle
