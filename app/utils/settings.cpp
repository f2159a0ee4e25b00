#include "app/utils/settings.h"

#include <QString>

namespace app::settings {

const SettingValue<std::int64_t> maxConnection(QStringLiteral("max_connection"), 4);

}  // namespace app::settings
