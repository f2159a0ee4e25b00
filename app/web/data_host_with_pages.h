#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QCoroTask>

#include "app/models/timings.h"
#include "app/providers/light_connections.h"
#include "app/providers/tally_lights_provider.h"
#include "app/web/web_host_thread.h"

namespace app::web {

// The data host with the web host beside it: the pages start when the lights' host starts and
// stop when it stops, so that they follow the server's own reboots on a change of network.
// The web host reads its settings (web_enabled, web_port, web_max_clients) at each start. A web
// port that cannot be bound leaves the lights' host up: a warning says so, and the next reboot
// tries again. The web host runs on a thread of its own (WebHostThread).
class DataHostWithPages final : public LightConnections {
public:
    DataHostWithPages(std::unique_ptr<LightConnections> dataHost, TallyLights& registry,
                      Timings timings = {});

    QCoro::Task<void> start() override;
    QCoro::Task<void> stop() override;
    bool isRunning() const override { return m_dataHost->isRunning(); }
    QCoro::Task<void> stopAllSockets() override { return m_dataHost->stopAllSockets(); }
    void sendMessageToClient(const std::string& lightId, const QByteArray& bytes) override {
        m_dataHost->sendMessageToClient(lightId, bytes);
    }
    void updatePongTime(const std::string& lightId) override {
        m_dataHost->updatePongTime(lightId);
    }
    void confirmLight(const std::string& lightId) override { m_dataHost->confirmLight(lightId); }

private:
    std::unique_ptr<LightConnections> m_dataHost;
    WebHostThread m_pages;
};

}  // namespace app::web
