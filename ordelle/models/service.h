#pragma once

#include <optional>
#include <string>

#include "platform/mdns/service_info.h"

namespace ordelle {

// One service seen while browsing: the service as the platform resolved it,
// the address its host name looked up to, and whether it has gone.
class MDnsService {
public:
    explicit MDnsService(mdns::ServiceInfo service, std::optional<std::string> ip = std::nullopt,
                         bool isLost = false)
        : m_service(std::move(service)), m_ip(std::move(ip)), m_isLost(isLost) {}

    const mdns::ServiceInfo& service() const noexcept { return m_service; }
    const std::optional<std::string>& ip() const noexcept { return m_ip; }
    bool isLost() const noexcept { return m_isLost; }

    friend bool operator==(const MDnsService&, const MDnsService&) = default;

private:
    mdns::ServiceInfo m_service;
    std::optional<std::string> m_ip;
    bool m_isLost;
};

// type + "-" + name + "-" + (ip, else host) + "-" + port
std::string toString(const MDnsService& service);

}  // namespace ordelle
