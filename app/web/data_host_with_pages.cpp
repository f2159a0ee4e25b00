#include "app/web/data_host_with_pages.h"

#include <utility>

#include "app/utils/settings.h"

namespace app::web {

DataHostWithPages::DataHostWithPages(std::unique_ptr<LightConnections> dataHost,
                                     TallyLights& registry, Timings timings)
    : m_dataHost(std::move(dataHost)), m_pages(registry, timings) {}

QCoro::Task<void> DataHostWithPages::start() {
    co_await m_dataHost->start();
    if (!settings::webEnabled.value()) {
        co_return;
    }
    m_pages.start(static_cast<quint16>(settings::webPort.value()), settings::webMaxClients.value());
}

QCoro::Task<void> DataHostWithPages::stop() {
    m_pages.stop();
    co_await m_dataHost->stop();
}

}  // namespace app::web
