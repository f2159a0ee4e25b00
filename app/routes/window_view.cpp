#include "app/routes/window_view.h"

namespace app {
namespace {

const char* waitingKeyOf(NetworkState phase) {
    switch (phase) {
        case NetworkState::init:
            return "text_initializing";
        case NetworkState::noInternetConnection:
            return "text_waiting_internet";
        case NetworkState::rebootHosting:
            return "text_starting_server";
        case NetworkState::dnsHostDown:
            return "text_rebooting_server_finder";
        case NetworkState::dataHostDown:
            return "text_rebooting_data_broker";
        case NetworkState::allHostsDown:
            return "text_waiting_host_rebooted";
        case NetworkState::good:
            break;
    }
    return "";
}

}  // namespace

WindowView windowViewFor(const ServerConfig& config, const state::AsyncValue<ServerState>& server) {
    // Only a check that succeeded can close the gate.
    if (config.isInited() && config.isVersionOld()) {
        return {WindowScreen::versionGate, ""};
    }
    if (server.isLoading()) {
        return {WindowScreen::waiting, "text_processing"};
    }
    if (server.error() || !server.hasValue()) {
        return {WindowScreen::failed, ""};
    }
    const NetworkState phase = server.value().networkState();
    if (phase == NetworkState::good) {
        return {WindowScreen::working, ""};
    }
    return {WindowScreen::waiting, waitingKeyOf(phase)};
}

}  // namespace app
