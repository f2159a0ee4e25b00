#include "ordelle/utils/local_ipv4_addresses.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace ordelle {

std::vector<std::string> localIPv4Addresses() {
    std::vector<std::string> addresses;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
                !address.isLinkLocal()) {
                addresses.push_back(address.toString().toStdString());
            }
        }
    }
    return addresses;
}

bool isIPAddress(const std::string& text) {
    return !text.empty() && QHostAddress().setAddress(QString::fromStdString(text));
}

}  // namespace ordelle
