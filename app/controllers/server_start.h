#pragma once

#include <QCoroTask>

namespace app {

class Config;
class Server;

// What the server does when it starts serving: the version check while none has
// succeeded, then the reboot of the data host. A failed check does not hold the
// reboot up, so a server whose network cannot reach the web service still serves its
// lights.
QCoro::Task<void> checkVersionThenReboot(Config& config, Server& server);

}  // namespace app
