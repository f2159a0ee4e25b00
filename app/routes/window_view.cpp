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

OldVersionNotice oldVersionNoticeFor(const ServerConfig& config, OldVersionNotice shown,
                                     std::int64_t connectedLights) {
    // Only a check that succeeded can tell.
    if (shown != OldVersionNotice::none || !config.isInited() || !config.isVersionOld()) {
        return shown;
    }
    return connectedLights > 0 ? OldVersionNotice::banner : OldVersionNotice::gate;
}

WindowView windowViewFor(OldVersionNotice notice, const state::AsyncValue<ServerState>& server) {
    if (notice == OldVersionNotice::gate) {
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
