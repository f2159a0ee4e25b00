#pragma once

// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <windns.h>
// clang-format on

#include <string>

namespace mdns {

// The calls of the system's DNS-SD API, taken from dnsapi.dll when the program
// starts rather than linked: Windows has them since Windows 10 only, and Wine
// not at all, so that a system without them gets a clear failure instead of a
// program that does not load. Tests put their own functions in.
struct DnsSdApi {
    decltype(&::DnsServiceConstructInstance) constructInstance = nullptr;
    decltype(&::DnsServiceFreeInstance) freeInstance = nullptr;
    decltype(&::DnsServiceRegister) registerService = nullptr;
    decltype(&::DnsServiceDeRegister) deregisterService = nullptr;
    decltype(&::DnsServiceBrowse) browse = nullptr;
    decltype(&::DnsServiceBrowseCancel) browseCancel = nullptr;
    decltype(&::DnsServiceResolve) resolve = nullptr;
    decltype(&::DnsServiceResolveCancel) resolveCancel = nullptr;
    decltype(&::DnsQuery_W) query = nullptr;
    decltype(&::DnsFree) free = nullptr;
    // The calls that the system lacks, by name ("DnsServiceBrowse, ..."); empty
    // when it has them all.
    std::string missing;
};

DnsSdApi loadDnsSdApi();

// True for the answer of a call that goes on in the background, its result to
// come through the callback. (DNS_REQUEST_PENDING of the Windows SDK, 9506,
// which Debian's mingw-w64 headers lack.)
inline bool isPending(DWORD status) {
    return status == 9506;
}

// "DnsServiceBrowse failed (error 1168)"
std::string callFailed(const char* call, DWORD status);
// What to say when a call is missing: "this Windows has no DNS-SD API (missing: ...)".
std::string apiMissing(const DnsSdApi& api);

}  // namespace mdns
