#pragma once

#include <cstddef>
#include <string>

#include "app/models/network_state.h"

namespace app {

// The value of the server's holder: its phase. It changes only when the phase does, so that
// whoever watches the server (the window, the status panel) wakes for a phase and for nothing
// else; the lights' messages take a path of their own.
class ServerState {
public:
    ServerState() = default;
    explicit ServerState(NetworkState networkState) : m_networkState(networkState) {}

    NetworkState networkState() const noexcept { return m_networkState; }

    friend bool operator==(const ServerState&, const ServerState&) = default;

private:
    NetworkState m_networkState = NetworkState::init;
};

// "ServerState(networkState: NetworkState.init)"
std::string toString(const ServerState& state);

}  // namespace app

template <>
struct std::hash<app::ServerState> {
    std::size_t operator()(const app::ServerState& state) const noexcept;
};
