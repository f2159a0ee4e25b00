#pragma once

#include "platform/plugin_host/plugin_host_c_api.h"

#if defined(ORDELLE_PLUGIN_BUILDING)
#define ORDELLE_PLUGIN_EXPORT __declspec(dllexport)
#else
#define ORDELLE_PLUGIN_EXPORT __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The library's one export: the host calls it once per start with the
// registrar it made for this plug-in.
ORDELLE_PLUGIN_EXPORT void OrdelleCApiRegisterWithRegistrar(PluginHostRegistrarRef registrar);

#ifdef __cplusplus
}
#endif
