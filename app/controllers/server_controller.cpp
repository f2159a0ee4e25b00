#include "app/controllers/server_controller.h"

#include "app/providers/server_log_provider.h"
#include "app/providers/server_provider.h"
#include "app/utils/translation.h"
#include "ordelle/models/server_info.h"

namespace app {

const state::Provider<ServerController> serverControllerProvider{
    "serverControllerProvider", [](state::Ref& ref) {
        return std::make_unique<ServerController>(ref);
    }};

ServerController::ServerController(state::Ref& ref) : Service("ServerController"), m_ref(ref) {}

QCoro::Task<void> ServerController::rebootHosts() {
    co_await m_ref.notifier(serverProvider).rebootHost(true, true);
}

QCoro::Task<void> ServerController::finishServer() {
    co_await m_ref.notifier(serverProvider).finishServer();
}

void ServerController::clearServerLog() {
    m_ref.notifier(serverLogProvider).clear();
}

bool ServerController::isDNSHostAvailable() {
    return m_ref.notifier(serverProvider).isDNSHostAvailable();
}

bool ServerController::isDataHostAvailable() {
    return m_ref.notifier(serverProvider).isDataHostAvailable();
}

std::string ServerController::dataHostFailure() {
    const std::string& failure = m_ref.notifier(serverProvider).dataHostFailure();
    if (failure.empty()) {
        return {};
    }
    return tr("text_err_data_host_start_2", {std::to_string(getDataHostPort()), failure});
}

std::uint16_t ServerController::getDataHostPort() const {
    return ordelle::ServerInfo().dataPort();
}

}  // namespace app
