#include <QLoggingCategory>

#include "platform/mdns/mdns.h"
#include "platform/mdns/windows/dns_sd_mdns.h"

Q_DECLARE_LOGGING_CATEGORY(lcDnsSd)

namespace mdns {

std::unique_ptr<MDns> makeMDns() {
    DnsSdApi api = loadDnsSdApi();
    if (api.missing.empty()) {
        qCInfo(lcDnsSd) << "mDNS: the system's DNS-SD API (dnsapi.dll)";
    } else {
        qCWarning(lcDnsSd).noquote() << QString::fromStdString("mDNS: " + apiMissing(api));
    }
    return std::make_unique<DnsSdMDns>(std::move(api), postToApplication);
}

}  // namespace mdns
