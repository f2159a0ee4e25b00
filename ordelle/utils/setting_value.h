#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <QMetaType>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ordelle {

// What a stored value must be to be used, in the words of the warning that refuses it
// ("a number from 1 to 1000").
template <class T>
struct SettingRule {
    std::function<bool(const T&)> accepts;
    QString expected;
};

SettingRule<std::int64_t> numberFrom(std::int64_t lowest, std::int64_t highest);
SettingRule<QString> oneOf(const QStringList& choices);
// An absolute https:// address with a host.
SettingRule<QString> httpsAddress();

// Writes the one warning line of a stored value that is not used.
void warnUnusedSetting(const QString& key, const QVariant& stored, const QString& expected,
                       const QVariant& used);

// One key of the settings store with its type, its default and what a value must be. The
// settings file is edited by hand, so a value that cannot be read as T or that breaks the rule
// is not used: the default is, and one warning line says so. Some keys are read at every
// handshake: the same refused value is told of once, not at every reading.
template <class T>
class SettingValue final {
public:
    SettingValue(QString key, T defaultValue, SettingRule<T> rule = {})
        : m_key(std::move(key)), m_default(std::move(defaultValue)), m_rule(std::move(rule)) {}

    // The stored value; nothing when none is stored, or when the stored one is not used.
    std::optional<T> stored(const QSettings& settings) const {
        const QVariant stored = settings.value(m_key);
        if (!stored.isValid()) {
            m_refused.reset();
            return std::nullopt;
        }
        QVariant converted = stored;
        if (converted.convert(QMetaType::fromType<T>())) {
            T value = converted.value<T>();
            if (!m_rule.accepts || m_rule.accepts(value)) {
                m_refused.reset();
                return value;
            }
        }
        if (m_refused == stored.toString()) {
            return std::nullopt;
        }
        m_refused = stored.toString();
        warnUnusedSetting(m_key, stored,
                          m_rule.expected.isEmpty()
                              ? QString::fromUtf8(QMetaType::fromType<T>().name())
                              : m_rule.expected,
                          QVariant::fromValue(m_default));
        return std::nullopt;
    }

    T value(const QSettings& settings) const { return stored(settings).value_or(m_default); }
    // The value in the program's own settings store, read afresh.
    T value() const { return value(QSettings()); }

    void setValue(QSettings& settings, const T& value) const {
        settings.setValue(m_key, QVariant::fromValue(value));
    }

private:
    QString m_key;
    T m_default;
    SettingRule<T> m_rule;
    // The stored value last refused, as text.
    mutable std::optional<QString> m_refused;
};

}  // namespace ordelle
