#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "platform/mdns/mdns.h"

namespace tally_sim {

// Finds the server as a light does: browses for its service type, takes the
// first service whose name contains the server's name, resolves it and looks
// its host name up. Keeps browsing afterwards, to tell when the service goes.
class ServerFinder final : public QObject {
    Q_OBJECT

public:
    explicit ServerFinder(std::unique_ptr<mdns::MDns> platform, QObject* parent = nullptr);
    ~ServerFinder() override;

    void start();

signals:
    void found(const QString& address, quint16 port);
    void report(const QString& line);
    // The server found before has withdrawn its advertisement.
    void lost();

private:
    void onEvent(const mdns::BrowserEvent& event);
    void onResolved(const mdns::ServiceInfo& service);

    std::unique_ptr<mdns::MDns> m_platform;
    std::unique_ptr<mdns::Browser> m_browser;
    std::optional<std::string> m_serviceName;
    bool m_found = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};

}  // namespace tally_sim
