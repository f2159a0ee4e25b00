#include "app/web/web_host_thread.h"

#include <QHostAddress>

#include "app/web/web_host.h"

namespace app::web {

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
        // A port that cannot be bound is written by the host; the lights are served on.
        host->start(QHostAddress::Any, port, maxPageSockets);
    });
}

void WebHostThread::stop() {
    QMetaObject::invokeMethod(m_host, &WebHost::stop);
}

}  // namespace app::web
