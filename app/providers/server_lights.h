#pragma once

#include <cstdint>
#include <string>

#include "platform/state/container.h"

namespace app {

// What the server and its log ask of the lights' side: a lost connection, a
// count, a nickname. The tally light controller answers; the server reaches
// the controller only through this holder, because the controller queues its
// own messages through the server and the two must not depend on each other.
class ServerLights : public state::Service {
public:
    ServerLights() : Service("ServerLights") {}

    virtual void setDisconnected(const std::string& id) = 0;
    virtual void makeAllTallyLightsDisconnected() = 0;
    virtual std::int64_t numberOfConnectedTallyLights() = 0;
    virtual std::string getNickname(const std::string& id) = 0;
};

// Defined beside the tally light controller, which provides the answers.
extern const state::Provider<ServerLights> serverLightsProvider;

}  // namespace app
