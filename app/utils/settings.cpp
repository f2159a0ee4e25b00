#include "app/utils/settings.h"

namespace app::settings {

// The limit is multiplied into the data host's budgets of sockets, so it stays far from
// where those could overflow; no show has a thousand lights.
const ordelle::SettingValue<std::int64_t> maxConnection(QStringLiteral("max_connection"), 4,
                                                        ordelle::numberFrom(1, 1000));

const ordelle::SettingValue<bool> webEnabled(QStringLiteral("web_enabled"), true);
// Beside the data port (5123); a port below 1024 would need privileges the program does not ask
// for.
const ordelle::SettingValue<std::int64_t> webPort(QStringLiteral("web_port"), 5124,
                                                  ordelle::numberFrom(1024, 65535));
// Each page holds a socket and hears every change: a show has a phone per camera, not hundreds.
const ordelle::SettingValue<std::int64_t> webMaxClients(QStringLiteral("web_max_clients"), 64,
                                                        ordelle::numberFrom(1, 1000));

const ordelle::SettingValue<QString> cardSize(QStringLiteral("card_size"), QStringLiteral("normal"),
                                              ordelle::oneOf({QStringLiteral("normal"),
                                                              QStringLiteral("compact")}));

// Placeholders under a reserved domain, which never resolves, until the maker's real
// addresses are known; the settings file overrides them. Only https:// addresses are used:
// the check's answer can close the window, and the pages are opened in the browser.
const ordelle::SettingValue<QString> serviceBaseUrl(
    QStringLiteral("service_base_url"), QStringLiteral("https://service.ordelle.invalid"),
    ordelle::httpsAddress());
const ordelle::SettingValue<QString> productPageUrl(
    QStringLiteral("product_page_url"), QStringLiteral("https://www.ordelle.invalid/tally"),
    ordelle::httpsAddress());
const ordelle::SettingValue<QString> devProductPageUrl(
    QStringLiteral("dev_product_page_url"), QStringLiteral("https://dev.ordelle.invalid/tally"),
    ordelle::httpsAddress());

QString httpsServiceBaseUrl(const QSettings& settings) {
    const QString base = serviceBaseUrl.value(settings);
    return base.endsWith(QLatin1Char('/')) ? base.chopped(1) : base;
}

QString httpsServiceBaseUrl() {
    return httpsServiceBaseUrl(QSettings());
}

}  // namespace app::settings
