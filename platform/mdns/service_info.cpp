#include "platform/mdns/service_info.h"

namespace mdns {

std::string describe(const ServiceInfo& service) {
    return "{name: " + service.name + ", type: " + service.type +
           ", host: " + service.host.value_or("null") + ", port: " + std::to_string(service.port) +
           "}";
}

}  // namespace mdns
