// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <netioapi.h>
// clang-format on

#include <optional>

#include <QMetaObject>
#include <QTimer>

#include "platform/connectivity/connectivity_watch.h"
#include "platform/connectivity/interface_facts.h"
#include "platform/connectivity/read_interface_facts.h"
#include "platform/error_hook/uncaught_error_hook.h"

namespace connectivity {
namespace {

// Windows calls back on a thread of its own for every change of an IP
// interface; the callback only posts to the event loop, where the interfaces
// are read afresh and a changed connection is reported.
class IpHelperWatch final : public ConnectivityWatch {
public:
    explicit IpHelperWatch(ConnectivityListener listener) : m_listener(std::move(listener)) {
        NotifyIpInterfaceChange(AF_INET, &IpHelperWatch::onChange, this, FALSE, &m_handle);
        QTimer::singleShot(0, &m_context, errors::guarded([this] { report(); }));
    }

    ~IpHelperWatch() override {
        // Returns once no callback runs any more.
        if (m_handle != nullptr) {
            CancelMibChangeNotify2(m_handle);
        }
    }

private:
    static void WINAPI onChange(void* context, MIB_IPINTERFACE_ROW*, MIB_NOTIFICATION_TYPE) {
        auto* self = static_cast<IpHelperWatch*>(context);
        QMetaObject::invokeMethod(&self->m_context, errors::guarded([self] { self->report(); }),
                                  Qt::QueuedConnection);
    }

    void report() {
        const ConnectionKind now = classify(readInterfaceFacts());
        if (m_lastReported == now) {
            return;
        }
        m_lastReported = now;
        m_listener(now);
    }

    ConnectivityListener m_listener;
    HANDLE m_handle = nullptr;
    std::optional<ConnectionKind> m_lastReported;
    QObject m_context;
};

}  // namespace

std::unique_ptr<ConnectivityWatch> watchConnectivity(ConnectivityListener listener) {
    return std::make_unique<IpHelperWatch>(std::move(listener));
}

}  // namespace connectivity
