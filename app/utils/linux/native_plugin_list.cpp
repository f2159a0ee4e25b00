#include "app/utils/native_plugins.h"

namespace app {

// The program's one plug-in is Windows's own.
std::vector<plugin_host::NativePlugin> nativePlugins(const QString&) {
    return {};
}

}  // namespace app
