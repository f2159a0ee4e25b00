#pragma once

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

// The screen for the configuration and the server's value. The server's value changes with
// every queued message; the view changes only with its phase and its marks.
WindowView windowViewFor(const ServerConfig& config, const state::AsyncValue<ServerState>& server);

}  // namespace app
