#pragma once

#include <cstdint>

#include <QString>

#include "app/utils/setting_value.h"

namespace app::settings {

// The number of connected lights at which the data host refuses a further handshake.
extern const SettingValue<std::int64_t> maxConnection;

// The maker's web service that the version check asks; its deployments answer under
// "<base>/prod/api/v1" and "<base>/dev/api/v1". Only an HTTPS address is used.
extern const SettingValue<QString> serviceBaseUrl;
// The product pages that the version gate's download button opens, for the "prod"
// deployment and for every other one.
extern const SettingValue<QString> productPageUrl;
extern const SettingValue<QString> devProductPageUrl;

// The service base address to use: the stored one when it is an HTTPS address, else the
// default, with a debug line that says why the stored one was refused.
QString httpsServiceBaseUrl(const QSettings& settings);
QString httpsServiceBaseUrl();

}  // namespace app::settings
