#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mdns/windows/dns_sd_api.h"

// One record of an answer, as the fake sends it.
struct FakeRecord {
    WORD type = DNS_TYPE_PTR;
    // The instance a pointer record names; none when `noName`.
    std::wstring name{};
    DWORD ttl = 120;
    // An A record's address, in network order.
    IP4_ADDRESS address = 0;
    bool noName = false;
};

// A stand-in for dnsapi.dll: it records the calls made on the test's thread
// and answers them, when the test says so, from a thread of its own, as
// Windows does. Everything it hands out it counts, so that a test sees what
// was not given back. One at a time.
class FakeDnsSdApi final {
public:
    FakeDnsSdApi();
    FakeDnsSdApi(const FakeDnsSdApi&) = delete;
    FakeDnsSdApi& operator=(const FakeDnsSdApi&) = delete;
    ~FakeDnsSdApi();

    mdns::DnsSdApi api() const;

    struct Registration {
        std::wstring name;
        DNS_SERVICE_REGISTER_REQUEST request;
    };
    struct Resolution {
        std::wstring name;
        DNS_SERVICE_RESOLVE_REQUEST request;
    };

    // What the calls return.
    DWORD registerReturns = 9506;
    DNS_STATUS browseReturns = 9506;
    DNS_STATUS resolveReturns = 9506;
    DNS_STATUS queryReturns = ERROR_SUCCESS;
    std::vector<FakeRecord> queryAnswer;

    std::vector<Registration> registrations;
    std::vector<std::wstring> withdrawals;
    std::vector<std::wstring> browses;
    std::vector<Resolution> resolutions;
    int browseCancels = 0;
    int resolveCancels = 0;

    void answerRegistration(std::size_t index, DWORD status);
    void sendRecords(const std::vector<FakeRecord>& records, DWORD status = ERROR_SUCCESS);
    void answerResolution(std::size_t index, DWORD status, const std::wstring& hostName, WORD port);

    int instancesHeld() const { return m_instances.load(); }
    int recordListsHeld() const { return m_recordLists.load(); }

private:
    struct Instance;
    struct RecordList;

    static FakeDnsSdApi* current;
    static PDNS_SERVICE_INSTANCE WINAPI constructInstance(PCWSTR name, PCWSTR host, PIP4_ADDRESS,
                                                          PIP6_ADDRESS, WORD port, WORD, WORD,
                                                          DWORD, PCWSTR*, PCWSTR*);
    static VOID WINAPI freeInstance(PDNS_SERVICE_INSTANCE instance);
    static DWORD WINAPI registerService(PDNS_SERVICE_REGISTER_REQUEST request, PDNS_SERVICE_CANCEL);
    static DWORD WINAPI deregisterService(PDNS_SERVICE_REGISTER_REQUEST request,
                                          PDNS_SERVICE_CANCEL);
    static DNS_STATUS WINAPI browse(PDNS_SERVICE_BROWSE_REQUEST request, PDNS_SERVICE_CANCEL);
    static DNS_STATUS WINAPI browseCancel(PDNS_SERVICE_CANCEL);
    static DNS_STATUS WINAPI resolve(PDNS_SERVICE_RESOLVE_REQUEST request, PDNS_SERVICE_CANCEL);
    static DNS_STATUS WINAPI resolveCancel(PDNS_SERVICE_CANCEL cancel);
    static DNS_STATUS WINAPI query(PCWSTR name, WORD type, DWORD, PIP4_ARRAY, PDNS_RECORD* records,
                                   PVOID*);
    static VOID WINAPI freeRecords(PVOID records, DNS_FREE_TYPE);

    PDNS_SERVICE_INSTANCE newInstance(const std::wstring& name, const std::wstring& host,
                                      WORD port);
    PDNS_RECORD newRecordList(const std::vector<FakeRecord>& records);
    // Runs on a thread of its own, and waits for it.
    static void onOtherThread(const std::function<void()>& work);

    std::vector<DNS_SERVICE_BROWSE_REQUEST> m_browseRequests;
    std::mutex m_mutex;
    std::map<const void*, std::unique_ptr<Instance>> m_liveInstances;
    std::map<const void*, std::unique_ptr<RecordList>> m_liveRecordLists;
    std::atomic<int> m_instances{0};
    std::atomic<int> m_recordLists{0};
};
