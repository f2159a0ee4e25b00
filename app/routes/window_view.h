#pragma once

#include <cstdint>
#include <string>

#include "app/models/server_config.h"
#include "app/models/server_state.h"
#include "platform/state/async_value.h"

namespace app {

// What the server window shows.
enum class WindowScreen {
    versionGate,  // this version is too old; nothing else is reachable
    waiting,      // the waiting indicator with a sentence about what the server does
    failed,       // the server's value failed
    working,      // the working view: status, lights and log
};

struct WindowView {
    WindowScreen screen = WindowScreen::waiting;
    // The translation key of the waiting sentence; empty on the other screens.
    std::string waitingKey;

    friend bool operator==(const WindowView&, const WindowView&) = default;
};

// How the window tells the operator that this version is too old.
enum class OldVersionNotice {
    none,    // no check has found it too old
    gate,    // the version gate instead of everything else
    banner,  // a banner over the window, which goes on serving the lights
};

// Decided when the answer first reaches the window, and kept until the program ends: at
// start-up, with no light connected, the gate takes the window; in the middle of a show the
// operator keeps the lights, and the banner says what to download.
OldVersionNotice oldVersionNoticeFor(const ServerConfig& config, OldVersionNotice shown,
                                     std::int64_t connectedLights);

// The screen for the notice and the server's value. The server's value changes with every
// queued message; the view changes only with its phase and its marks.
WindowView windowViewFor(OldVersionNotice notice, const state::AsyncValue<ServerState>& server);

}  // namespace app
