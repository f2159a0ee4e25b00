#pragma once

#include "app/utils/server_ip_entries.h"
#include "platform/connectivity/connectivity_watch.h"
#include "platform/keyboard_hook/keyboard_hook.h"

namespace app {

class LightDialogs;
class LinkOpener;
class Localisation;

// What the window needs from the platform and from other screens. The program passes the
// real ones; tests pass fakes.
struct WindowServices {
    keyboard_hook::KeyboardHook& keyboardHook;
    LinkOpener& linkOpener;
    // The dialogs of the lights; while missing, their entries do nothing.
    LightDialogs* lightDialogs = nullptr;
    connectivity::ConnectivityWatchFactory watchConnectivity = connectivity::watchConnectivity;
    InterfaceLister listInterfaces = listNetworkInterfaces;
    // The operator's language; while missing, the window offers no switch.
    Localisation* localisation = nullptr;
};

}  // namespace app
