#include "ordelle/logics/pref_manager.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include "ordelle/utils/setting_value.h"

namespace ordelle {
namespace {

QString storeKey(AppPreferences key) {
    const std::string_view name = preferenceName(key);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The deployments that the web service has; the settings file is edited by hand.
const SettingValue<QString> aliasSetting(storeKey(AppPreferences::alias), QStringLiteral("prod"),
                                         oneOf({QStringLiteral("prod"), QStringLiteral("dev")}));

}  // namespace

std::string_view preferenceName(AppPreferences key) {
    switch (key) {
        case AppPreferences::alias:
            return "alias";
    }
    return {};
}

PreferenceType preferenceType(AppPreferences key) {
    switch (key) {
        case AppPreferences::alias:
            return PreferenceType::text;
    }
    return PreferenceType::text;
}

std::optional<PreferenceValue> getPreference(AppPreferences key) {
    switch (key) {
        case AppPreferences::alias:
            if (const std::optional<QString> alias = aliasSetting.stored(QSettings())) {
                return alias->toStdString();
            }
            break;
    }
    return std::nullopt;
}

bool setPreference(AppPreferences key, const std::string& value) {
    if (preferenceType(key) != PreferenceType::text) {
        return false;
    }
    QSettings settings;
    settings.setValue(storeKey(key), QString::fromStdString(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace ordelle
