#include <optional>

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include "platform/connectivity/connectivity_changes.h"
#include "platform/connectivity/connectivity_watch.h"
#include "platform/connectivity/read_interface_facts.h"
#include "platform/connectivity/windows/ip_interface_changes.h"
#include "platform/error_hook/uncaught_error_hook.h"

namespace connectivity {
namespace {

// Windows tells of every change of an IP interface or address on a thread of
// its own; that only posts to the event loop, where the interfaces are read
// afresh and a changed connection or address is reported.
class IpHelperWatch final : public ConnectivityWatch {
public:
    explicit IpHelperWatch(ConnectivityListener listener)
        : m_listener(std::move(listener)), m_changes([this] {
              QMetaObject::invokeMethod(&m_context, errors::guarded([this] { report(); }),
                                        Qt::QueuedConnection);
          }) {
        QTimer::singleShot(0, &m_context, errors::guarded([this] { report(); }));
    }

private:
    void report() {
        const std::optional<ConnectivityChanges::Report> change =
            m_connectivityChanges.afterReading(readInterfaceFacts());
        if (change) {
            m_listener(change->kind);
        }
    }

    ConnectivityListener m_listener;
    ConnectivityChanges m_connectivityChanges;
    // Pending calls go with it; declared before the subscription, so it goes after.
    QObject m_context;
    IpInterfaceChanges m_changes;
};

}  // namespace

std::unique_ptr<ConnectivityWatch> watchConnectivity(ConnectivityListener listener) {
    return std::make_unique<IpHelperWatch>(std::move(listener));
}

}  // namespace connectivity
