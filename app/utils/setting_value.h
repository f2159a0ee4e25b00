#pragma once

#include <utility>

#include <QMetaType>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace app {

// One key of the settings store with its type and default. A value that is missing, or that
// cannot be read as T (a hand-edited file), reads as the default.
template <class T>
class SettingValue final {
public:
    SettingValue(QString key, T defaultValue)
        : m_key(std::move(key)), m_default(std::move(defaultValue)) {}

    T value(const QSettings& settings) const {
        QVariant stored = settings.value(m_key);
        return stored.convert(QMetaType::fromType<T>()) ? stored.value<T>() : m_default;
    }

    // The value in the program's own settings store, read afresh.
    T value() const { return value(QSettings()); }

    void setValue(QSettings& settings, const T& value) const {
        settings.setValue(m_key, QVariant::fromValue(value));
    }

private:
    QString m_key;
    T m_default;
};

}  // namespace app
