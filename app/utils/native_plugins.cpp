#include "app/utils/native_plugins.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlugins, "tally.plugins")

namespace app {

void registerNativePlugins(plugin_host::PluginEngine& engine,
                           const std::vector<plugin_host::NativePlugin>& plugins) {
    for (const plugin_host::NativePlugin& plugin : plugins) {
        if (const std::optional<std::string> failure = engine.load(plugin)) {
            qCWarning(lcPlugins).noquote()
                << QStringLiteral("plug-in %1 not loaded: %2")
                       .arg(QString::fromStdString(plugin.name), QString::fromStdString(*failure));
        }
    }
}

}  // namespace app
