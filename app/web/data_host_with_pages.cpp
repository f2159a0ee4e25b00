#include "app/web/data_host_with_pages.h"

#include <utility>

#include <QLoggingCategory>

#include "app/utils/settings.h"

namespace app::web {
namespace {

Q_LOGGING_CATEGORY(lcPages, "tally.webHost")

}  // namespace

DataHostWithPages::DataHostWithPages(std::unique_ptr<LightConnections> dataHost,
                                     TallyLights& registry, Timings timings)
    : m_dataHost(std::move(dataHost)), m_webHost(registry, timings) {}

QCoro::Task<void> DataHostWithPages::start() {
    co_await m_dataHost->start();
    if (!settings::webEnabled.value()) {
        co_return;
    }
    const auto port = static_cast<quint16>(settings::webPort.value());
    if (!m_webHost.start(QHostAddress::Any, port, settings::webMaxClients.value())) {
        qCWarning(lcPages).noquote()
            << QStringLiteral("The tally pages cannot be served on port %1: %2")
                   .arg(port)
                   .arg(m_webHost.errorString());
    }
}

QCoro::Task<void> DataHostWithPages::stop() {
    m_webHost.stop();
    co_await m_dataHost->stop();
}

}  // namespace app::web
