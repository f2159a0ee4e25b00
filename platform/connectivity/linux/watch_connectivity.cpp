#include <array>
#include <cerrno>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/connectivity/connectivity_changes.h"
#include "platform/connectivity/connectivity_watch.h"
#include "platform/connectivity/read_interface_facts.h"
#include "platform/error_hook/uncaught_error_hook.h"

Q_LOGGING_CATEGORY(lcConnectivity, "tally.connectivity")

namespace connectivity {
namespace {

// Listens to the kernel's link and IPv4 address notifications. Each burst of
// notifications leads to one fresh reading of the interfaces, and the
// listener hears the connection when it or an IPv4 address changed.
class NetlinkWatch final : public ConnectivityWatch {
public:
    explicit NetlinkWatch(ConnectivityListener listener) : m_listener(std::move(listener)) {
        m_socket = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
        sockaddr_nl address{};
        address.nl_family = AF_NETLINK;
        address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
        if (m_socket < 0 ||
            bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            qCWarning(lcConnectivity) << "cannot watch the network interfaces, errno" << errno;
        } else {
            m_notifier = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
            QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &m_context,
                             [this] { errors::runGuarded([this] { onNotification(); }); });
        }
        // The current connection is reported once, right after the subscription.
        QTimer::singleShot(0, &m_context, errors::guarded([this] { report(); }));
    }

    ~NetlinkWatch() override {
        m_notifier.reset();
        if (m_socket >= 0) {
            close(m_socket);
        }
    }

private:
    void onNotification() {
        // The content of the notifications does not matter: the interfaces are
        // read afresh, which also covers notifications lost to an overrun.
        std::array<char, 8192> buffer{};
        while (recv(m_socket, buffer.data(), buffer.size(), 0) > 0 || errno == ENOBUFS) {
        }
        report();
    }

    void report() {
        const std::optional<ConnectivityChanges::Report> change =
            m_connectivityChanges.afterReading(readInterfaceFacts());
        if (!change) {
            return;
        }
        if (change->kindChanged) {
            qCDebug(lcConnectivity).noquote() << QString::fromStdString(toString(change->kind));
        }
        m_listener(change->kind);
    }

    ConnectivityListener m_listener;
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    ConnectivityChanges m_connectivityChanges;
    QObject m_context;
};

}  // namespace

std::unique_ptr<ConnectivityWatch> watchConnectivity(ConnectivityListener listener) {
    return std::make_unique<NetlinkWatch>(std::move(listener));
}

}  // namespace connectivity
