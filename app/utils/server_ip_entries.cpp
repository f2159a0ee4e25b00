#include "app/utils/server_ip_entries.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace app {

std::vector<NetworkInterfaceAddresses> listNetworkInterfaces() {
    std::vector<NetworkInterfaceAddresses> interfaces;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceAddresses entry{.name = interface.humanReadableName().toStdString(),
                                        .addresses = {}};
        for (const QNetworkAddressEntry& address : interface.addressEntries()) {
            const QHostAddress ip = address.ip();
            entry.addresses.push_back({.text = ip.toString().toStdString(),
                                       .ipv4 = ip.protocol() == QAbstractSocket::IPv4Protocol,
                                       .loopback = ip.isLoopback(),
                                       .linkLocal = ip.isLinkLocal()});
        }
        interfaces.push_back(std::move(entry));
    }
    return interfaces;
}

std::vector<std::string> serverIpEntries(const std::vector<NetworkInterfaceAddresses>& interfaces) {
    std::vector<std::string> entries;
    for (const NetworkInterfaceAddresses& interface : interfaces) {
        for (const InterfaceAddress& address : interface.addresses) {
            if (address.ipv4 && !address.loopback && !address.linkLocal) {
                entries.push_back(interface.name + ": " + address.text);
            }
        }
    }
    return entries;
}

}  // namespace app
