#include "app/providers/server_provider.h"

#include <utility>

#include "app/controllers/tally_light_controller.h"
#include "app/providers/server_log_provider.h"
#include "app/utils/translation.h"
#include "ordelle/logics/toast_manager.h"

namespace app {

const state::Provider<Server> serverProvider{"serverProvider", [](state::Ref& ref) {
                                                 return std::make_unique<Server>(
                                                     ref, makeLightConnections);
                                             }};

Server::Server(state::Ref& ref, const ConnectionsFactory& makeConnections)
    : Notifier(state::AsyncValue<ServerState>::data(ServerState())),
      m_ref(ref),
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
    return m_ref.notifier(tallyLightControllerProvider).numberOfConnectedTallyLights();
}

void Server::onLightDisconnected(const std::string& lightId) {
    TallyLightController& controller = m_ref.notifier(tallyLightControllerProvider);
    controller.setDisconnected(lightId);
    m_ref.notifier(serverLogProvider)
        .log(LogType::highlight,
             controller.getNickname(lightId) + " " + tr("text_tally_disconnected"));
}

void Server::onConnectionRefused(std::int64_t maxConnection) {
    ordelle::ToastManager::instance().longInfoToast(
        tr("text_err_max_connection_1", {std::to_string(maxConnection)}));
}

}  // namespace app
