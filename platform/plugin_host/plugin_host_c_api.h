#pragma once

// The C interface between the program's plug-in host and a native plug-in
// library. It is plain C so that a plug-in built by another compiler, or with
// its own copy of the C++ run-time library, can still be loaded: no C++ type
// and no exception crosses it. The host library exports these functions; the
// client classes compiled into each plug-in (plugin_registrar.h and the
// channel beside it) call them.

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(TALLY_PLUGIN_HOST_BUILDING)
#define PLUGIN_HOST_EXPORT __declspec(dllexport)
#else
#define PLUGIN_HOST_EXPORT __declspec(dllimport)
#endif
#else
#define PLUGIN_HOST_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A C header, which plug-ins written in C include too: C knows no `using`.
// NOLINTBEGIN(modernize-use-using)

// What the host hands a plug-in at registration; opaque to the plug-in.
typedef struct PluginHostRegistrar* PluginHostRegistrarRef;
typedef struct PluginHostMessenger* PluginHostMessengerRef;
// Stands for one message while the host delivers it: a message is answered
// once, before its callback returns.
typedef struct PluginHostResponseHandle PluginHostResponseHandle;

typedef struct {
    const char* channel;
    const uint8_t* message;
    size_t messageSize;
    PluginHostResponseHandle* responseHandle;
} PluginHostMessage;

typedef void (*PluginHostMessageCallback)(PluginHostMessengerRef messenger,
                                          const PluginHostMessage* message, void* userData);
typedef void (*PluginHostRegistrarDestructionHandler)(PluginHostRegistrarRef registrar);

// The function that a plug-in library exports to be registered.
typedef void (*PluginHostRegisterFunction)(PluginHostRegistrarRef registrar);

// NOLINTEND(modernize-use-using)

PLUGIN_HOST_EXPORT PluginHostMessengerRef
PluginHostRegistrarGetMessenger(PluginHostRegistrarRef registrar);

// Called once, when the host destroys the registrar; the plug-in drops what it
// keeps for it.
PLUGIN_HOST_EXPORT void PluginHostRegistrarSetDestructionHandler(
    PluginHostRegistrarRef registrar, PluginHostRegistrarDestructionHandler handler);

// Sets the callback of a channel, replacing the one before; a null callback
// removes it.
PLUGIN_HOST_EXPORT void PluginHostMessengerSetCallback(PluginHostMessengerRef messenger,
                                                       const char* channel,
                                                       PluginHostMessageCallback callback,
                                                       void* userData);

// Answers a message; false when the handle has been answered before.
PLUGIN_HOST_EXPORT bool PluginHostMessengerSendResponse(PluginHostMessengerRef messenger,
                                                        PluginHostResponseHandle* responseHandle,
                                                        const uint8_t* reply, size_t replySize);

#ifdef __cplusplus
}
#endif
