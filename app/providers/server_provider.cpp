#include "app/providers/server_provider.h"

#include <utility>

#include <QCoroTimer>
#include <QLoggingCategory>
#include <QTimer>

#include "app/providers/data_host_factory.h"
#include "app/providers/server_lights.h"
#include "app/providers/server_log_provider.h"
#include "app/utils/translation.h"
#include "ordelle/logics/toast_manager.h"
#include "platform/error_hook/guarded_task.h"

Q_LOGGING_CATEGORY(lcServer, "tally.server")

namespace app {

const state::Provider<Server> serverProvider{"serverProvider", [](state::Ref& ref) {
                                                 return std::make_unique<Server>(
                                                     ref, makeLightConnections);
                                             }};

Server::Server(state::Ref& ref, const ConnectionsFactory& makeConnections, Timings timings)
    : Notifier(state::AsyncValue<ServerState>::data(ServerState())),
      m_ref(ref),
      m_timings(timings),
      m_connections(makeConnections(*this)) {}

void Server::addDataMessageToStream(ordelle::DataMessage message) {
    setState(state::AsyncValue<ServerState>::data(
        serverState().withMessageAppended(std::move(message))));
}

void Server::removeFirstDataMessage() {
    setState(state::AsyncValue<ServerState>::data(serverState().withoutFirstMessage()));
}

void Server::setNetworkState(NetworkState networkState) {
    setState(state::AsyncValue<ServerState>::data(ServerState(networkState)));
}

void Server::markLoading() {
    setState(state().asLoading());
}

QCoro::Task<void> Server::rebootDataHost() {
    const std::weak_ptr<int> alive = m_lifetime;
    setNetworkState(NetworkState::rebootHosting);
    co_await m_connections->stopAllSockets();
    if (alive.expired()) {
        co_return;
    }
    bool started = true;
    try {
        co_await m_connections->stop();
        co_await QCoro::sleepFor(m_timings.hostRestartPause);
        if (alive.expired()) {
            co_return;
        }
        co_await m_connections->start();
    } catch (const std::exception& failure) {
        qCDebug(lcServer).noquote()
            << QString::fromStdString(std::string("data host failed to start: ") + failure.what());
        started = false;
    }
    if (alive.expired()) {
        co_return;
    }
    if (!started) {
        setNetworkState(NetworkState::dataHostDown);
        QTimer::singleShot(m_timings.hostRetryDelay, &m_context,
                           [this] { errors::spawnGuarded(rebootDataHost()); });
        co_return;
    }
    if (!m_connections->isRunning()) {
        setNetworkState(NetworkState::dataHostDown);
    } else if (serverState().networkState() == NetworkState::rebootHosting) {
        m_ref.notifier(serverLightsProvider).makeAllTallyLightsDisconnected();
        setNetworkState(NetworkState::good);
    }
}

void Server::sendMessageToClient(const std::string& lightId, const QByteArray& bytes) {
    m_connections->sendMessageToClient(lightId, bytes);
}

void Server::updatePongTime(const std::string& lightId) {
    m_connections->updatePongTime(lightId);
}

void Server::onMessageReceived(ordelle::DataMessage message) {
    addDataMessageToStream(std::move(message));
}

std::int64_t Server::connectedLightCount() {
    return m_ref.notifier(serverLightsProvider).numberOfConnectedTallyLights();
}

void Server::onLightDisconnected(const std::string& lightId) {
    ServerLights& lights = m_ref.notifier(serverLightsProvider);
    lights.setDisconnected(lightId);
    m_ref.notifier(serverLogProvider)
        .log(LogType::highlight, lights.getNickname(lightId) + " " + tr("text_tally_disconnected"));
}

void Server::onConnectionRefused(std::int64_t maxConnection) {
    ordelle::ToastManager::instance().longInfoToast(
        tr("text_err_max_connection_1", {std::to_string(maxConnection)}));
}

}  // namespace app
