#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QCoroTask>
#include <QString>

#include "app/models/server_config.h"
#include "platform/state/container.h"

namespace app {

// Holds the configuration: the deployment of the maker's web service that the program
// talks to, and what its version check found. Created on first read, when it starts
// the first check; kept for the whole process.
class Config final : public state::Notifier<ServerConfig> {
public:
    // Whether the machine has any network; without one the check sends nothing.
    using ConnectivityCheck = std::function<bool()>;

    explicit Config(state::Ref& ref, ConnectivityCheck isConnected = nullptr);

    const ServerConfig& serverConfig() const { return state(); }

    // The version check: asks the service for the lowest version that may still run,
    // under the stored deployment, and marks the program old when it is below. Fails
    // when the service cannot be reached or answers with an error; the state then
    // keeps isInited false.
    QCoro::Task<void> initConfig();

    // Switches between the "prod" and "dev" deployments and stores the choice. The
    // next check (in practice the next start) asks the new one.
    void toggleAlias();

private:
    std::string storedAlias() const;

    state::Ref& m_ref;
    ConnectivityCheck m_isConnected;
    const QString m_baseUrl;
    QString m_apiUrl;
    // Steps of a check that resume after the holder is gone stop there.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};

extern const state::Provider<Config> configProvider;

// The configuration step of the server's start at network-up, run beside the start of its
// hosts: the version check, while none has succeeded. A failed check (the service out of
// reach from this network, an error answer) is written as one debug line and goes no
// further; the next network-up tries again.
QCoro::Task<void> initConfigUnlessInited(Config& config);

}  // namespace app
