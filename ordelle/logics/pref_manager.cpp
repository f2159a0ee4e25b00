#include "ordelle/logics/pref_manager.h"

#include <QSettings>
#include <QString>
#include <QStringList>

namespace ordelle {
namespace {

QString storeKey(AppPreferences key) {
    const std::string_view name = preferenceName(key);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// A value written by this program, or edited by hand into the settings file.
template <class T>
std::optional<T> convertedTo(QVariant stored) {
    if (!stored.convert(QMetaType::fromType<T>())) {
        return std::nullopt;
    }
    return stored.value<T>();
}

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

std::optional<PreferenceValue> preferenceFromStore(const QVariant& stored, PreferenceType type) {
    if (!stored.isValid()) {
        return std::nullopt;
    }
    switch (type) {
        case PreferenceType::text:
            if (auto text = convertedTo<QString>(stored)) {
                return text->toStdString();
            }
            break;
        case PreferenceType::integer:
            if (auto number = convertedTo<qlonglong>(stored)) {
                return static_cast<std::int64_t>(*number);
            }
            break;
        case PreferenceType::real:
            if (auto number = convertedTo<double>(stored)) {
                return *number;
            }
            break;
        case PreferenceType::flag:
            if (auto flag = convertedTo<bool>(stored)) {
                return *flag;
            }
            break;
        case PreferenceType::textList:
            if (auto texts = convertedTo<QStringList>(stored)) {
                std::vector<std::string> list;
                for (const QString& text : *texts) {
                    list.push_back(text.toStdString());
                }
                return list;
            }
            break;
    }
    return std::nullopt;
}

std::optional<PreferenceValue> getPreference(AppPreferences key) {
    return preferenceFromStore(QSettings().value(storeKey(key)), preferenceType(key));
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
