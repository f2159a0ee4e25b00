#include "platform/mdns/windows/dns_sd_api.h"

namespace mdns {
namespace {

template <typename Function>
void take(HMODULE library, const char* name, Function& function, std::string& missing) {
    FARPROC found = library != nullptr ? GetProcAddress(library, name) : nullptr;
    if (found == nullptr) {
        missing += (missing.empty() ? "" : ", ") + std::string(name);
        return;
    }
    // GetProcAddress returns every function as one type; this is its own.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

DnsSdApi loadDnsSdApi() {
    // Loaded once for the whole run, never unloaded: the calls stay valid.
    HMODULE library = LoadLibraryExW(L"dnsapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    DnsSdApi api;
    take(library, "DnsServiceConstructInstance", api.constructInstance, api.missing);
    take(library, "DnsServiceFreeInstance", api.freeInstance, api.missing);
    take(library, "DnsServiceRegister", api.registerService, api.missing);
    take(library, "DnsServiceDeRegister", api.deregisterService, api.missing);
    take(library, "DnsServiceBrowse", api.browse, api.missing);
    take(library, "DnsServiceBrowseCancel", api.browseCancel, api.missing);
    take(library, "DnsServiceResolve", api.resolve, api.missing);
    take(library, "DnsServiceResolveCancel", api.resolveCancel, api.missing);
    take(library, "DnsQuery_W", api.query, api.missing);
    take(library, "DnsFree", api.free, api.missing);
    return api;
}

std::string callFailed(const char* call, DWORD status) {
    return std::string(call) + " failed (error " + std::to_string(status) + ")";
}

std::string apiMissing(const DnsSdApi& api) {
    return "this Windows has no DNS-SD API (missing: " + api.missing + ")";
}

}  // namespace mdns
