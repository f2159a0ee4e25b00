#pragma once

#include <string>

namespace app {
class Server;
}

namespace bench {

// Queues what a light says when it joins, its handshake and its confirmation, as if they had
// arrived on its connection: once the queue is processed the light is in the registry, inactive,
// and takes commands.
void queueConfirmedLight(app::Server& server, const std::string& id);

}  // namespace bench
