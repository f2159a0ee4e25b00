#pragma once

#include <cstdint>

#include <QString>

#include "ordelle/utils/setting_value.h"

namespace app::settings {

// The number of connected lights at which the data host refuses a further handshake.
extern const ordelle::SettingValue<std::int64_t> maxConnection;

// The web host that serves the tally pages: whether it runs, its port, and how many pages may
// follow the lights at once.
extern const ordelle::SettingValue<bool> webEnabled;
extern const ordelle::SettingValue<std::int64_t> webPort;
extern const ordelle::SettingValue<std::int64_t> webMaxClients;

// The size of the lights' cards that the operator chose: "normal" or "compact".
extern const ordelle::SettingValue<QString> cardSize;

// The maker's web service that the version check asks; its deployments answer under
// "<base>/prod/api/v1" and "<base>/dev/api/v1".
extern const ordelle::SettingValue<QString> serviceBaseUrl;
// The product pages that the version gate's download button opens, for the "prod"
// deployment and for every other one.
extern const ordelle::SettingValue<QString> productPageUrl;
extern const ordelle::SettingValue<QString> devProductPageUrl;

// The service base address that the request addresses are built on: without a closing "/".
QString httpsServiceBaseUrl(const QSettings& settings);
QString httpsServiceBaseUrl();

}  // namespace app::settings
