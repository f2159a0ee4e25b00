// A stand-in for the DNS-SD calls of dnsapi.dll, for the installed program under
// Wine, which has none of them (Windows has them since Windows 10). With it the
// program's mDNS host starts, so that the program reaches the phase in which the
// operator acts; its real calls are tested on their own (tests/wine). It answers
// as a network with nobody else on it: every registration succeeds, a browse or
// a resolution finds nothing until it is cancelled, and a name lookup finds no
// name. The other dnsapi.dll calls that Wine's and Qt's DLLs import in the
// program's process answer the same way. Loaded only by tally_server.exe, in the
// test's own Wine prefix; never installed.
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <windns.h>
// clang-format on

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <thread>

namespace {

// DNS_REQUEST_PENDING of the Windows SDK, which Debian's mingw-w64 headers lack.
constexpr DWORD kPending = 9506;

PWSTR copied(PCWSTR text) {
    return text != nullptr ? _wcsdup(text) : nullptr;
}

PDNS_SERVICE_INSTANCE construct(PCWSTR name, PCWSTR host, WORD port) {
    auto* instance = new DNS_SERVICE_INSTANCE{};
    instance->pszInstanceName = copied(name);
    instance->pszHostName = copied(host);
    instance->wPort = port;
    return instance;
}

// A browse or resolution waits for its cancel, which Windows answers with
// one last call of ERROR_CANCELLED.
void waitForCancel(PDNS_SERVICE_CANCEL cancel, std::function<void()> cancelled) {
    cancel->reserved = new std::function<void()>(std::move(cancelled));
}

DNS_STATUS cancelPending(PDNS_SERVICE_CANCEL cancel) {
    auto* cancelled = static_cast<std::function<void()>*>(cancel->reserved);
    if (cancelled == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    cancel->reserved = nullptr;
    std::thread([cancelled] {
        (*cancelled)();
        delete cancelled;
    }).detach();
    return ERROR_SUCCESS;
}

}  // namespace

extern "C" {

PDNS_SERVICE_INSTANCE WINAPI standInConstructInstance(PCWSTR name, PCWSTR host, PIP4_ADDRESS,
                                                      PIP6_ADDRESS, WORD port, WORD, WORD, DWORD,
                                                      PCWSTR*, PCWSTR*) {
    return construct(name, host, port);
}

VOID WINAPI standInFreeInstance(PDNS_SERVICE_INSTANCE instance) {
    if (instance != nullptr) {
        std::free(instance->pszInstanceName);
        std::free(instance->pszHostName);
        delete instance;
    }
}

// A registration, and its withdrawal, succeed under the name asked.
DWORD WINAPI standInRegister(PDNS_SERVICE_REGISTER_REQUEST request, PDNS_SERVICE_CANCEL) {
    const PDNS_SERVICE_INSTANCE asked = request->pServiceInstance;
    std::thread([done = request->pRegisterCompletionCallback, context = request->pQueryContext,
                 answer = construct(asked->pszInstanceName, asked->pszHostName, asked->wPort)] {
        done(ERROR_SUCCESS, context, answer);
    }).detach();
    return kPending;
}

DWORD WINAPI standInDeRegister(PDNS_SERVICE_REGISTER_REQUEST request, PDNS_SERVICE_CANCEL cancel) {
    return standInRegister(request, cancel);
}

DNS_STATUS WINAPI standInBrowse(PDNS_SERVICE_BROWSE_REQUEST request, PDNS_SERVICE_CANCEL cancel) {
    waitForCancel(cancel, [done = request->pBrowseCallback, context = request->pQueryContext] {
        done(ERROR_CANCELLED, context, nullptr);
    });
    return kPending;
}

DNS_STATUS WINAPI standInBrowseCancel(PDNS_SERVICE_CANCEL cancel) {
    return cancelPending(cancel);
}

DNS_STATUS WINAPI standInResolve(PDNS_SERVICE_RESOLVE_REQUEST request, PDNS_SERVICE_CANCEL cancel) {
    waitForCancel(cancel,
                  [done = request->pResolveCompletionCallback, context = request->pQueryContext] {
                      done(ERROR_CANCELLED, context, nullptr);
                  });
    return kPending;
}

DNS_STATUS WINAPI standInResolveCancel(PDNS_SERVICE_CANCEL cancel) {
    return cancelPending(cancel);
}

DNS_STATUS WINAPI standInQuery(PCWSTR, WORD, DWORD, PVOID, PDNS_RECORD* results, PVOID*) {
    if (results != nullptr) {
        *results = nullptr;
    }
    return DNS_ERROR_RCODE_NAME_ERROR;
}

VOID WINAPI standInFree(PVOID, DNS_FREE_TYPE) {}

VOID WINAPI standInRecordListFree(PDNS_RECORD, DNS_FREE_TYPE) {}

// A machine with no DNS settings: every answer is empty, an empty name or a
// list of no addresses, which zeroed bytes are for each kind.
DNS_STATUS WINAPI standInQueryConfig(DNS_CONFIG_TYPE, DWORD flag, PCWSTR, PVOID, PVOID buffer,
                                     PDWORD length) {
    constexpr DWORD kAnswerSize = 64;
    if (flag & DNS_CONFIG_FLAG_ALLOC) {
        *static_cast<PVOID*>(buffer) = LocalAlloc(LPTR, kAnswerSize);
        *length = kAnswerSize;
        return ERROR_SUCCESS;
    }
    if (buffer == nullptr || *length < kAnswerSize) {
        *length = kAnswerSize;
        return buffer == nullptr ? ERROR_SUCCESS : ERROR_MORE_DATA;
    }
    std::memset(buffer, 0, *length);
    *length = kAnswerSize;
    return ERROR_SUCCESS;
}

}  // extern "C"
