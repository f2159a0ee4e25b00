#pragma once

#include <vector>

#include <QString>

#include "platform/plugin_host/plugin_engine.h"

namespace app {

// The native plug-ins that this platform has, each in its library in the
// program's folder (given). The full path keeps the system from finding a
// library of the same name elsewhere.
std::vector<plugin_host::NativePlugin> nativePlugins(const QString& programFolder);

// Loads and registers each plug-in. One that fails writes one line naming it
// and the error, and start-up goes on without it.
void registerNativePlugins(plugin_host::PluginEngine& engine,
                           const std::vector<plugin_host::NativePlugin>& plugins);

}  // namespace app
