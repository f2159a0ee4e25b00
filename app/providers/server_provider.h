#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

#include "app/models/server_state.h"
#include "app/models/timings.h"
#include "app/providers/light_connections.h"
#include "app/providers/server_hosts.h"
#include "ordelle/logics/mdns_manager.h"
#include "platform/async/gate.h"
#include "platform/async/pauses.h"
#include "platform/connectivity/connectivity_watch.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace app {

// The server: its phase and its two hosts, the data host through which it reaches the lights
// and the mDNS host through which they find it. It follows the network: when one comes it
// reboots both hosts, when it goes it stops them. Its value is marked as loading while the
// server reacts to a change of network. What the lights say does not pass through here: the
// data host hands each message to the message processor.
class Server final : public state::Notifier<state::AsyncValue<ServerState>> {
public:
    Server(state::Ref& ref, const ServerHosts& hosts, Timings timings = {});
    ~Server() override;

    // The current value, the last one while loading.
    const ServerState& serverState() const { return state().value(); }

    // Enters a phase.
    void setNetworkState(NetworkState networkState);
    // Marks the value as loading while the server reacts to a change.
    void markLoading();

    // Restarts the hosts asked for: closes every light's connection, then
    // for each host stops it, pauses and starts it again. A host that fails
    // to start sets its phase (dnsHostDown, dataHostDown) and is rebooted
    // again after a delay, for as long as it fails. The final phase comes
    // from what is up at the end; when both hosts are up and nothing else
    // changed the phase, every light is marked disconnected (they must all
    // hand-shake again) and the phase becomes good. A reboot of a host waits
    // for the one already running on that host, so that at no time more than
    // one advertisement and one listening socket are held. Never fails.
    QCoro::Task<void> rebootHost(bool dns, bool data);
    // Stops the mDNS host, then the data host; reboots underway end early.
    QCoro::Task<void> clearHosts();
    // Closes every light connection, stops both hosts and the connectivity
    // subscription, at the end of the process. Harmless when already done.
    QCoro::Task<void> finishServer();

    bool isDNSHostAvailable() const { return m_mDNSManager->isDNSHostAvailable(); }
    bool isDataHostAvailable() const { return m_connections->isRunning(); }
    // Why the data host's last start failed (a port another program holds, say); empty once it
    // started.
    const std::string& dataHostFailure() const { return m_dataHostFailure; }

    void sendMessageToClient(const std::string& lightId, const QByteArray& bytes);
    void updatePongTime(const std::string& lightId);
    // The light confirmed its handshake on its connection.
    void confirmLight(const std::string& lightId);

private:
    enum class Restart { done, failed, cancelled };

    void onConnectivityChanged(connectivity::ConnectionKind kind);
    static bool checkInternetConnectivity() { return true; }
    QCoro::Task<void> updateState();
    QCoro::Task<Restart> restartDNSHost();
    QCoro::Task<Restart> restartDataHost();
    // Whether the server went, or the hosts were cleared, since `round`.
    bool isOvertaken(const std::weak_ptr<int>& alive, int round) const;
    void scheduleRetry(bool dns, bool data);

    state::Ref& m_ref;
    const Timings m_timings;
    const std::function<QCoro::Task<void>()> m_initConfigUnlessInited;
    std::unique_ptr<LightConnections> m_connections;
    std::string m_dataHostFailure;
    std::unique_ptr<ordelle::MDnsManager> m_mDNSManager;
    std::optional<bool> m_isNetworkAvailable;
    bool m_finished = false;
    // Counts the clearings of the hosts: a reboot begun before one ends early
    // and a retry scheduled before one is dropped.
    int m_clearings = 0;
    async::Gate m_dnsHostGate;
    async::Gate m_dataHostGate;
    async::Pauses m_pauses;
    // Steps of a reboot that resume after the server is gone stop there.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    // Owns the scheduled retries, so that none fires after the server.
    QObject m_context;
    std::unique_ptr<connectivity::ConnectivityWatch> m_connectivitySubscription;
};

extern const state::Provider<Server> serverProvider;

}  // namespace app
