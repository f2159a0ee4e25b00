#include "ordelle/models/service.h"

namespace ordelle {

std::string toString(const MDnsService& service) {
    const mdns::ServiceInfo& info = service.service();
    return info.type + "-" + info.name + "-" + service.ip().value_or(info.host.value_or("null")) +
           "-" + std::to_string(info.port);
}

}  // namespace ordelle
