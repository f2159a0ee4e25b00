#include "app/models/server_state.h"

#include <functional>

namespace app {

std::string toString(const ServerState& value) {
    return "ServerState(networkState: " + toString(value.networkState()) + ")";
}

}  // namespace app

std::size_t std::hash<app::ServerState>::operator()(const app::ServerState& value) const noexcept {
    return std::hash<int>{}(static_cast<int>(value.networkState()));
}
