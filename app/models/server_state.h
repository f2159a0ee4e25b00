#pragma once

#include <cstddef>
#include <string>

#include "app/models/network_state.h"
#include "ordelle/models/data_message.h"
#include "platform/state/persistent_queue.h"

namespace app {

// The value of the server's holder: its phase and the messages waiting for
// the message processor, oldest first. Immutable; appending and removing
// make new values with the same phase.
class ServerState {
public:
    using Messages = state::PersistentQueue<ordelle::DataMessage>;

    ServerState() = default;
    explicit ServerState(NetworkState networkState, Messages messages = {})
        : m_networkState(networkState), m_messages(std::move(messages)) {}

    NetworkState networkState() const noexcept { return m_networkState; }
    const Messages& messages() const noexcept { return m_messages; }

    // The same phase with the message added at the end.
    ServerState withMessageAppended(ordelle::DataMessage message) const;
    // The same phase without the oldest message; the queue must not be empty.
    ServerState withoutFirstMessage() const;

    friend bool operator==(const ServerState&, const ServerState&) = default;

private:
    NetworkState m_networkState = NetworkState::init;
    Messages m_messages;
};

// "ServerState(networkState: NetworkState.init, messages: [])"
std::string toString(const ServerState& state);

}  // namespace app

template <>
struct std::hash<app::ServerState> {
    std::size_t operator()(const app::ServerState& state) const noexcept;
};
