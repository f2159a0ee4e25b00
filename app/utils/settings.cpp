#include "app/utils/settings.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSettings, "tally.settings")

namespace app::settings {
namespace {

// Placeholders under a reserved domain, which never resolves, until the maker's real
// addresses are known; the settings file overrides them.
const QString defaultServiceBaseUrl = QStringLiteral("https://service.ordelle.invalid");

}  // namespace

const SettingValue<std::int64_t> maxConnection(QStringLiteral("max_connection"), 4);

const SettingValue<QString> serviceBaseUrl(QStringLiteral("service_base_url"),
                                           defaultServiceBaseUrl);
const SettingValue<QString> productPageUrl(QStringLiteral("product_page_url"),
                                           QStringLiteral("https://www.ordelle.invalid/tally"));
const SettingValue<QString> devProductPageUrl(QStringLiteral("dev_product_page_url"),
                                              QStringLiteral("https://dev.ordelle.invalid/tally"));

QString httpsServiceBaseUrl(const QSettings& settings) {
    const QString stored = serviceBaseUrl.value(settings);
    const QUrl url(stored, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()) {
        return stored.endsWith(QLatin1Char('/')) ? stored.chopped(1) : stored;
    }
    qCDebug(lcSettings).noquote() << "service_base_url" << stored
                                  << "is not an https address; using" << defaultServiceBaseUrl;
    return defaultServiceBaseUrl;
}

QString httpsServiceBaseUrl() {
    return httpsServiceBaseUrl(QSettings());
}

}  // namespace app::settings
