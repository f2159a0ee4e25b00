#include "windows/ordelle_plugin.h"

#include <string>
#include <windows.h>

namespace ordelle {
namespace {

// The version-or-greater test of the Windows SDK. Windows reports 6.2 to a
// program whose manifest does not declare a later system, so the answer
// depends on the host program's manifest.
bool isWindowsVersionOrGreater(WORD majorVersion, WORD minorVersion, WORD servicePackMajor) {
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof(wanted);
    wanted.dwMajorVersion = majorVersion;
    wanted.dwMinorVersion = minorVersion;
    wanted.wServicePackMajor = servicePackMajor;
    DWORDLONG conditions = 0;
    conditions = ::VerSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
    conditions = ::VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
    conditions = ::VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return ::VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                                conditions) != FALSE;
}

}  // namespace

void Ordelle::RegisterWithRegistrar(plugin_host::PluginRegistrar* registrar) {
    const plugin_host::MethodChannel channel(registrar->messenger(), "ordelle");
    auto plugin = std::make_unique<Ordelle>();
    channel.setMethodCallHandler(
        [plugin = plugin.get()](const plugin_host::MethodCall& call,
                                std::unique_ptr<plugin_host::MethodResult> result) {
            plugin->HandleMethodCall(call, std::move(result));
        });
    registrar->addPlugin(std::move(plugin));
}

void Ordelle::HandleMethodCall(const plugin_host::MethodCall& methodCall,
                               std::unique_ptr<plugin_host::MethodResult> result) {
    if (methodCall.method != "getPlatformVersion") {
        result->notImplemented();
        return;
    }
    std::string version = "Windows ";
    if (isWindowsVersionOrGreater(10, 0, 0)) {
        version += "10+";
    } else if (isWindowsVersionOrGreater(6, 2, 0)) {
        version += "8";
    } else if (isWindowsVersionOrGreater(6, 1, 0)) {
        version += "7";
    }
    result->success(plugin_host::EncodableValue(version));
}

}  // namespace ordelle
