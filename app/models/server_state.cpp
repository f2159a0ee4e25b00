#include "app/models/server_state.h"

#include <functional>
#include <stdexcept>

#include "platform/state/text_form.h"

namespace app {

ServerState ServerState::withMessageAppended(ordelle::DataMessage message) const {
    return ServerState(m_networkState, m_messages.pushedBack(std::move(message)));
}

ServerState ServerState::withoutFirstMessage() const {
    if (m_messages.empty()) {
        throw std::logic_error("no message to remove: the queue is empty");
    }
    return ServerState(m_networkState, m_messages.poppedFront());
}

std::string toString(const ServerState& value) {
    return "ServerState(networkState: " + toString(value.networkState()) +
           ", messages: " + state::toString(value.messages()) + ")";
}

}  // namespace app

std::size_t std::hash<app::ServerState>::operator()(const app::ServerState& value) const noexcept {
    // Equal states have equal phases and equally long queues; that is enough
    // for a hash consistent with equality without walking every message.
    std::size_t seed = std::hash<int>{}(static_cast<int>(value.networkState()));
    return seed ^ (std::hash<std::size_t>{}(value.messages().size()) + 0x9E3779B97F4A7C15ULL +
                   (seed << 6) + (seed >> 2));
}
