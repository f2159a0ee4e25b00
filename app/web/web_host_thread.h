#pragma once

#include <cstdint>

#include <QThread>

#include "app/models/timings.h"
#include "app/providers/tally_lights_provider.h"
#include "app/web/light_feed.h"

namespace app::web {

class WebHost;

// The web host on a thread of its own, told the registry's changes by its LightFeed here. The
// pages' sockets stay off the lights' event loop: Qt's loop polls every socket it watches on every
// wakeup, and two hundred open pages must not slow each light's message. The host shares nothing
// with the logic: the changes reach it by value through queued calls, and it only sends.
class WebHostThread final {
public:
    WebHostThread(TallyLights& registry, Timings timings);
    ~WebHostThread();
    WebHostThread(const WebHostThread&) = delete;
    WebHostThread& operator=(const WebHostThread&) = delete;

    // Listens on every address, on the host's thread; a port that cannot be bound is a warning.
    void start(quint16 port, std::int64_t maxPageSockets);
    // Stops listening and ends every page's connection.
    void stop();

private:
    LightFeed m_feed;
    QThread m_thread;
    // Lives on m_thread, which deletes it when it finishes.
    WebHost* m_host;
};

}  // namespace app::web
