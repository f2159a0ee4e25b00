#include "tools/tally_light_sim/server_finder.h"

#include <exception>

#include <QCoroTask>

#include "ordelle/models/server_info.h"
#include "platform/error_hook/guarded_task.h"

namespace tally_sim {

ServerFinder::ServerFinder(std::unique_ptr<mdns::MDns> platform, QObject* parent)
    : QObject(parent), m_platform(std::move(platform)) {}

ServerFinder::~ServerFinder() {
    m_lifetime.reset();
    m_browser.reset();
}

void ServerFinder::start() {
    m_browser = m_platform->createBrowser(std::string(ordelle::ServerInfo().mDNSServiceType()));
    errors::spawnGuarded([](ServerFinder* self) -> QCoro::Task<void> {
        const std::weak_ptr<int> alive = self->m_lifetime;
        co_await self->m_browser->ready();
        if (alive.expired()) {
            co_return;
        }
        self->m_browser->start([self](const mdns::BrowserEvent& event) { self->onEvent(event); });
        emit self->report(QStringLiteral("browsing for the server"));
    }(this));
}

void ServerFinder::onEvent(const mdns::BrowserEvent& event) {
    const std::string serverName(ordelle::ServerInfo().hostName());
    const mdns::ServiceInfo& service = event.service;
    if (service.name.find(serverName) == std::string::npos) {
        return;
    }
    switch (event.kind) {
        case mdns::BrowserEventKind::found:
            if (!m_found) {
                m_browser->resolve(service);
            }
            break;
        case mdns::BrowserEventKind::resolved:
            if (!m_found) {
                onResolved(service);
            }
            break;
        case mdns::BrowserEventKind::lost:
            if (m_serviceName == service.name) {
                emit report(QString::fromStdString("lost the server " + service.name));
                emit lost();
            }
            break;
    }
}

void ServerFinder::onResolved(const mdns::ServiceInfo& service) {
    m_found = true;
    m_serviceName = service.name;
    errors::spawnGuarded([](ServerFinder* self, mdns::ServiceInfo resolved) -> QCoro::Task<void> {
        const std::weak_ptr<int> alive = self->m_lifetime;
        std::string address = resolved.host.value_or("");
        try {
            const std::vector<std::string> addresses =
                co_await self->m_platform->lookupHost(address);
            if (alive.expired()) {
                co_return;
            }
            if (!addresses.empty()) {
                address = addresses.front();
            }
        } catch (const std::exception& failure) {
            if (alive.expired()) {
                co_return;
            }
            // Without an address the host name is tried as it is.
            emit self->report(
                QString::fromStdString("cannot look up " + address + ": " + failure.what()));
        }
        emit self->report(QString::fromStdString("found the server " + resolved.name + " at " +
                                                 address + ":" + std::to_string(resolved.port)));
        emit self->found(QString::fromStdString(address), resolved.port);
    }(this, service));
}

}  // namespace tally_sim
