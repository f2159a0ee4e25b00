#include "app/providers/server_provider.h"

#include <exception>
#include <string>
#include <utility>

#include <QLoggingCategory>
#include <QTimer>

#include "app/providers/tally_lights_provider.h"
#include "platform/error_hook/guarded_task.h"

Q_LOGGING_CATEGORY(lcServer, "tally.server")

namespace app {

Server::Server(state::Ref& ref, const ServerHosts& hosts, Timings timings)
    : Notifier(state::AsyncValue<ServerState>::data(ServerState())),
      m_ref(ref),
      m_timings(timings),
      m_initConfigUnlessInited(hosts.initConfigUnlessInited),
      m_connections(hosts.makeConnections()),
      m_mDNSManager(std::make_unique<ordelle::MDnsManager>(hosts.makeMDns(), timings.mdnsScan,
                                                           hosts.localAddresses)) {
    ref.onDispose([this] { errors::spawnGuarded(finishServer()); });
    // The facility reports the current connectivity once, right away: that
    // report starts the hosts.
    m_connectivitySubscription = hosts.watchConnectivity(
        [this](connectivity::ConnectionKind kind) { onConnectivityChanged(kind); });
}

Server::~Server() {
    // Every step still waiting wakes up, finds the server gone and ends.
    m_lifetime.reset();
    m_pauses.wakeAll();
}

void Server::setNetworkState(NetworkState networkState) {
    setState(state::AsyncValue<ServerState>::data(ServerState(networkState)));
}

void Server::markLoading() {
    setState(state().asLoading());
}

void Server::onConnectivityChanged(connectivity::ConnectionKind kind) {
    using connectivity::ConnectionKind;
    if (m_finished || kind == ConnectionKind::other) {
        return;
    }
    const bool online = kind != ConnectionKind::none;
    if (m_isNetworkAvailable == online) {
        return;
    }
    m_isNetworkAvailable = online && checkInternetConnectivity();
    errors::spawnGuarded(updateState());
}

QCoro::Task<void> Server::updateState() {
    const std::weak_ptr<int> alive = m_lifetime;
    markLoading();
    if (!m_isNetworkAvailable.value_or(false)) {
        co_await clearHosts();
        if (!alive.expired()) {
            setNetworkState(NetworkState::noInternetConnection);
        }
        co_return;
    }
    // The version check runs beside the reboot, not before it: the service may be slow or out
    // of reach from this network, and the lights must not wait for it. A check that fails
    // keeps its failure and runs again with the next network that comes.
    errors::spawnGuarded(m_initConfigUnlessInited());
    co_await rebootHost(true, true);
}

bool Server::isOvertaken(const std::weak_ptr<int>& alive, int round) const {
    return alive.expired() || m_clearings != round;
}

QCoro::Task<void> Server::rebootHost(bool dns, bool data) {
    if (m_finished) {
        co_return;
    }
    const std::weak_ptr<int> alive = m_lifetime;
    const int round = m_clearings;
    setNetworkState(NetworkState::rebootHosting);
    // The lights' connections go only with the data host that carries them: a retry of the mDNS
    // host alone (every 5 seconds while the network refuses the advertisement) must not drop
    // lights that are on air.
    if (data) {
        co_await m_connections->stopAllSockets();
        if (isOvertaken(alive, round)) {
            co_return;
        }
    }
    bool failed = false;
    if (dns) {
        const Restart restarted = co_await restartDNSHost();
        if (restarted == Restart::cancelled || isOvertaken(alive, round)) {
            co_return;
        }
        if (restarted == Restart::failed) {
            failed = true;
            setNetworkState(NetworkState::dnsHostDown);
            scheduleRetry(true, false);
        }
    }
    if (data) {
        const Restart restarted = co_await restartDataHost();
        if (restarted == Restart::cancelled || isOvertaken(alive, round)) {
            co_return;
        }
        if (restarted == Restart::failed) {
            failed = true;
            setNetworkState(NetworkState::dataHostDown);
            scheduleRetry(false, true);
        }
    }
    const bool dnsUp = isDNSHostAvailable();
    const bool dataUp = isDataHostAvailable();
    if (!dnsUp && !dataUp) {
        setNetworkState(NetworkState::allHostsDown);
    } else if (!dnsUp) {
        setNetworkState(NetworkState::dnsHostDown);
    } else if (!dataUp) {
        setNetworkState(NetworkState::dataHostDown);
    } else if (!failed) {
        // Decided by this reboot's own steps, not by the phase: a reboot that
        // overlapped this one may have left its verdict (dnsHostDown while
        // this one restarted the mDNS host), which would otherwise stay with
        // both hosts up.
        if (data) {
            m_ref.notifier(tallyLightsProvider).makeAllTallyLightsDisconnected();
        }
        setNetworkState(NetworkState::good);
    }
}

QCoro::Task<Server::Restart> Server::restartDNSHost() {
    const std::weak_ptr<int> alive = m_lifetime;
    const int round = m_clearings;
    const async::Gate::Pass pass = co_await m_dnsHostGate.enter();
    if (isOvertaken(alive, round)) {
        co_return Restart::cancelled;
    }
    try {
        co_await m_mDNSManager->stopDNSHost();
        if (isOvertaken(alive, round) || !co_await m_pauses.pause(m_timings.hostRestartPause) ||
            isOvertaken(alive, round)) {
            co_return Restart::cancelled;
        }
        co_await m_mDNSManager->startDNSHost();
    } catch (const std::exception& failure) {
        if (isOvertaken(alive, round)) {
            co_return Restart::cancelled;
        }
        qCDebug(lcServer).noquote()
            << QString::fromStdString(std::string("mDNS host failed to start: ") + failure.what());
        co_return Restart::failed;
    }
    if (isOvertaken(alive, round)) {
        // Cleared while it started: what it started must not stay behind.
        if (!alive.expired()) {
            co_await m_mDNSManager->stopDNSHost();
        }
        co_return Restart::cancelled;
    }
    co_return Restart::done;
}

QCoro::Task<Server::Restart> Server::restartDataHost() {
    const std::weak_ptr<int> alive = m_lifetime;
    const int round = m_clearings;
    const async::Gate::Pass pass = co_await m_dataHostGate.enter();
    if (isOvertaken(alive, round)) {
        co_return Restart::cancelled;
    }
    try {
        co_await m_connections->stop();
        if (isOvertaken(alive, round) || !co_await m_pauses.pause(m_timings.hostRestartPause) ||
            isOvertaken(alive, round)) {
            co_return Restart::cancelled;
        }
        co_await m_connections->start();
    } catch (const std::exception& failure) {
        if (isOvertaken(alive, round)) {
            co_return Restart::cancelled;
        }
        qCDebug(lcServer).noquote()
            << QString::fromStdString(std::string("data host failed to start: ") + failure.what());
        m_dataHostFailure = failure.what();
        co_return Restart::failed;
    }
    if (isOvertaken(alive, round)) {
        if (!alive.expired()) {
            co_await m_connections->stop();
        }
        co_return Restart::cancelled;
    }
    m_dataHostFailure.clear();
    co_return Restart::done;
}

void Server::scheduleRetry(bool dns, bool data) {
    const int round = m_clearings;
    QTimer::singleShot(m_timings.hostRetryDelay, &m_context, [this, dns, data, round] {
        // A retry is part of the reboot that scheduled it: clearing the hosts
        // (no network, the end of the process) drops it.
        if (m_clearings == round) {
            errors::spawnGuarded(rebootHost(dns, data));
        }
    });
}

QCoro::Task<void> Server::clearHosts() {
    const std::weak_ptr<int> alive = m_lifetime;
    ++m_clearings;
    m_pauses.wakeAll();
    co_await m_mDNSManager->stopDNSHost();
    if (alive.expired()) {
        co_return;
    }
    co_await m_connections->stop();
}

QCoro::Task<void> Server::finishServer() {
    const std::weak_ptr<int> alive = m_lifetime;
    m_finished = true;
    co_await m_connections->stopAllSockets();
    if (alive.expired()) {
        co_return;
    }
    co_await clearHosts();
    if (alive.expired()) {
        co_return;
    }
    m_connectivitySubscription.reset();
}

void Server::sendMessageToClient(const std::string& lightId, const QByteArray& bytes) {
    m_connections->sendMessageToClient(lightId, bytes);
}

void Server::updatePongTime(const std::string& lightId) {
    m_connections->updatePongTime(lightId);
}

void Server::confirmLight(const std::string& lightId) {
    m_connections->confirmLight(lightId);
}

}  // namespace app
