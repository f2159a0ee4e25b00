#include "app/web/web_host_thread.h"

#include <QHostAddress>
#include <QLoggingCategory>

#include "app/web/web_host.h"

namespace app::web {
namespace {

Q_LOGGING_CATEGORY(lcPages, "tally.webHost")

}  // namespace

WebHostThread::WebHostThread(TallyLights& registry, Timings timings)
    : m_feed(registry), m_host(new WebHost(timings)) {
    m_host->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_host, &QObject::deleteLater);
    QObject::connect(&m_feed, &LightFeed::changed, m_host, &WebHost::show);
    m_thread.setObjectName(QStringLiteral("web host"));
    m_thread.start();
}

WebHostThread::~WebHostThread() {
    m_thread.quit();
    m_thread.wait();
}

void WebHostThread::start(quint16 port, std::int64_t maxPageSockets) {
    QMetaObject::invokeMethod(m_host, [host = m_host, port, maxPageSockets] {
        if (!host->start(QHostAddress::Any, port, maxPageSockets)) {
            qCWarning(lcPages).noquote()
                << QStringLiteral("The tally pages cannot be served on port %1: %2")
                       .arg(port)
                       .arg(host->errorString());
        }
    });
}

void WebHostThread::stop() {
    QMetaObject::invokeMethod(m_host, &WebHost::stop);
}

}  // namespace app::web
