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
    static void WINAPI onInterfaceChange(void* context, MIB_IPINTERFACE_ROW*,
                                         MIB_NOTIFICATION_TYPE) {
        static_cast<IpInterfaceChanges*>(context)->m_changed();
    }
    static void WINAPI onAddressChange(void* context, MIB_UNICASTIPADDRESS_ROW*,
                                       MIB_NOTIFICATION_TYPE) {
        static_cast<IpInterfaceChanges*>(context)->m_changed();
    }
};

IpInterfaceChanges::IpInterfaceChanges(std::function<void()> changed)
    : m_changed(std::move(changed)) {
    HANDLE interfaceHandle = nullptr;
    HANDLE addressHandle = nullptr;
    const bool interfaces = NotifyIpInterfaceChange(AF_INET, Callback::onInterfaceChange, this,
                                                    FALSE, &interfaceHandle) == NO_ERROR;
    const bool addresses = NotifyUnicastIpAddressChange(AF_INET, Callback::onAddressChange, this,
                                                        FALSE, &addressHandle) == NO_ERROR;
    m_subscribed = interfaces && addresses;
    m_interfaceHandle = interfaceHandle;
    m_addressHandle = addressHandle;
}

IpInterfaceChanges::~IpInterfaceChanges() {
    // Windows returns from each cancel once no callback of it runs any more.
    for (void* handle : {m_interfaceHandle, m_addressHandle}) {
        if (handle != nullptr) {
            CancelMibChangeNotify2(handle);
        }
    }
}

}  // namespace connectivity
