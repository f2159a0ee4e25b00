#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

#include "app/models/server_state.h"
#include "app/models/timings.h"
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

    Server(state::Ref& ref, const ConnectionsFactory& makeConnections, Timings timings = {});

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

    // Restarts the data host: closes every light's connection, stops
    // listening, pauses, and listens again. A start that fails leaves the
    // phase dataHostDown and is tried again after a delay, for as long as it
    // fails. When the host is up and nothing else changed the phase, every
    // light is marked disconnected (they must all hand-shake again) and the
    // phase becomes good. The mDNS host joins this reboot once it exists.
    QCoro::Task<void> rebootDataHost();

    void sendMessageToClient(const std::string& lightId, const QByteArray& bytes);
    void updatePongTime(const std::string& lightId);

private:
    void onMessageReceived(ordelle::DataMessage message) override;
    std::int64_t connectedLightCount() override;
    void onLightDisconnected(const std::string& lightId) override;
    void onConnectionRefused(std::int64_t maxConnection) override;

    state::Ref& m_ref;
    const Timings m_timings;
    std::unique_ptr<LightConnections> m_connections;
    // Steps of a reboot that resume after the server is gone stop there.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    // Owns the scheduled retries, so that none fires after the server.
    QObject m_context;
};

extern const state::Provider<Server> serverProvider;

}  // namespace app
