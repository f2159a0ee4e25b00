#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QByteArray>

#include "app/models/server_state.h"
#include "app/providers/data_host_events.h"
#include "app/providers/light_connections.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace app {

// The server: its phase, the queue of messages waiting for the message
// processor, and the data host through which it reaches the lights. Its
// value is marked as loading while the server reacts to a change of network.
class Server final : public state::Notifier<state::AsyncValue<ServerState>>,
                     private DataHostEvents {
public:
    using ConnectionsFactory = std::function<std::unique_ptr<LightConnections>(DataHostEvents&)>;

    Server(state::Ref& ref, const ConnectionsFactory& makeConnections);

    // The current value, the last one while loading.
    const ServerState& serverState() const { return state().value(); }

    // Appends the message to the queue, at once. Every producer (the data
    // host, the tally light controller) goes through here.
    void addDataMessageToStream(ordelle::DataMessage message);
    // Drops the oldest message; the queue must not be empty.
    void removeFirstDataMessage();
    // Enters a phase; this empties the queue.
    void setNetworkState(NetworkState networkState);
    // Marks the value as loading while the server reacts to a change.
    void markLoading();

    LightConnections& dataHost() { return *m_connections; }
    void sendMessageToClient(const std::string& lightId, const QByteArray& bytes);
    void updatePongTime(const std::string& lightId);

private:
    void onMessageReceived(ordelle::DataMessage message) override;
    std::int64_t connectedLightCount() override;
    void onLightDisconnected(const std::string& lightId) override;
    void onConnectionRefused(std::int64_t maxConnection) override;

    state::Ref& m_ref;
    std::unique_ptr<LightConnections> m_connections;
};

extern const state::Provider<Server> serverProvider;

}  // namespace app
