#include "platform/connectivity/windows/ip_interface_changes.h"

// The IP helper declares its notifications only after the IPv6 definitions.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <netioapi.h>
// clang-format on

#include <utility>

namespace connectivity {

struct IpInterfaceChanges::Callback {
    static void WINAPI onChange(void* context, MIB_IPINTERFACE_ROW*, MIB_NOTIFICATION_TYPE) {
        static_cast<IpInterfaceChanges*>(context)->m_changed();
    }
};

IpInterfaceChanges::IpInterfaceChanges(std::function<void()> changed)
    : m_changed(std::move(changed)) {
    HANDLE handle = nullptr;
    m_subscribed =
        NotifyIpInterfaceChange(AF_INET, Callback::onChange, this, FALSE, &handle) == NO_ERROR;
    m_handle = handle;
}

IpInterfaceChanges::~IpInterfaceChanges() {
    // Windows returns from the cancel once no callback runs any more.
    if (m_handle != nullptr) {
        CancelMibChangeNotify2(m_handle);
    }
}

}  // namespace connectivity
