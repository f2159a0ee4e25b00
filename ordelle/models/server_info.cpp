#include "ordelle/models/server_info.h"

namespace ordelle {

std::string toString(const ServerInfo& info) {
    return "ServerInfo(hostName: " + std::string(info.hostName()) +
           ", mDNSServiceType: " + std::string(info.mDNSServiceType()) +
           ", ip: " + std::string(info.ip()) + ", dataPort: " + std::to_string(info.dataPort()) +
           ")";
}

}  // namespace ordelle
