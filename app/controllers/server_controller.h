#pragma once

#include <cstdint>
#include <string>

#include <QCoroTask>

#include "platform/state/container.h"

namespace app {

// What the screens ask of the server: reboot, finish, clear the log, and
// whether the hosts are up. Each call reads the server's holder at that time.
class ServerController final : public state::Service {
public:
    explicit ServerController(state::Ref& ref);

    // Restarts both hosts; used by the reboot button once the operator agrees.
    QCoro::Task<void> rebootHosts();
    // Used when the server window goes.
    QCoro::Task<void> finishServer();
    void clearServerLog();
    bool isDNSHostAvailable();
    // True exactly when the data host listens.
    bool isDataHostAvailable();
    std::uint16_t getDataHostPort() const;
    // Why the data host could not start, in words for the operator; empty while nothing failed.
    std::string dataHostFailure();

private:
    state::Ref& m_ref;
};

extern const state::Provider<ServerController> serverControllerProvider;

}  // namespace app
