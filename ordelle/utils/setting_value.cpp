#include "ordelle/utils/setting_value.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSettings, "tally.settings")

namespace ordelle {

SettingRule<std::int64_t> numberFrom(std::int64_t lowest, std::int64_t highest) {
    return {.accepts = [lowest, highest](
                           std::int64_t value) { return value >= lowest && value <= highest; },
            .expected = QStringLiteral("a number from %1 to %2").arg(lowest).arg(highest)};
}

SettingRule<QString> oneOf(const QStringList& choices) {
    return {.accepts = [choices](const QString& value) { return choices.contains(value); },
            .expected = QStringLiteral("one of ") + choices.join(QStringLiteral(", "))};
}

SettingRule<QString> httpsAddress() {
    return {.accepts =
                [](const QString& value) {
                    const QUrl url(value, QUrl::StrictMode);
                    return url.isValid() && url.scheme() == QLatin1String("https") &&
                           !url.host().isEmpty();
                },
            .expected = QStringLiteral("an https:// address")};
}

void warnUnusedSetting(const QString& key, const QVariant& stored, const QString& expected,
                       const QVariant& used) {
    qCWarning(lcSettings).noquote() << "setting" << key << "=" << stored.toString() << "is not"
                                    << expected + QStringLiteral("; using") << used.toString();
}

}  // namespace ordelle
