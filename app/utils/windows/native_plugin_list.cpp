#include <QDir>

#include "app/utils/native_plugins.h"

namespace app {

std::vector<plugin_host::NativePlugin> nativePlugins(const QString& programFolder) {
    return {{"ordelle_plugin",
             QDir(programFolder).filePath(QStringLiteral("ordelle_plugin.dll")).toStdString(),
             "OrdelleCApiRegisterWithRegistrar"}};
}

}  // namespace app
