#pragma once

#include <string_view>

#include <QString>

#include "app/utils/translation.h"

namespace app {

// The operator's text for a key, for a widget. Inside a widget a plain tr() names QObject's.
inline QString trText(std::string_view key) {
    return QString::fromStdString(app::tr(key));
}

}  // namespace app
