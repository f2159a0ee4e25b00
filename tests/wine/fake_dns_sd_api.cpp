#include "tests/wine/fake_dns_sd_api.h"

#include <thread>

FakeDnsSdApi* FakeDnsSdApi::current = nullptr;

struct FakeDnsSdApi::Instance {
    DNS_SERVICE_INSTANCE instance{};
    std::wstring name;
    std::wstring host;
};

struct FakeDnsSdApi::RecordList {
    std::vector<DNS_RECORDW> records;
    std::vector<std::wstring> names;
};

FakeDnsSdApi::FakeDnsSdApi() {
    current = this;
}

FakeDnsSdApi::~FakeDnsSdApi() {
    current = nullptr;
}

mdns::DnsSdApi FakeDnsSdApi::api() const {
    mdns::DnsSdApi api;
    api.constructInstance = constructInstance;
    api.freeInstance = freeInstance;
    api.registerService = registerService;
    api.deregisterService = deregisterService;
    api.browse = browse;
    api.browseCancel = browseCancel;
    api.resolve = resolve;
    api.resolveCancel = resolveCancel;
    api.query = query;
    api.free = freeRecords;
    return api;
}

void FakeDnsSdApi::onOtherThread(const std::function<void()>& work) {
    std::thread(work).join();
}

PDNS_SERVICE_INSTANCE FakeDnsSdApi::newInstance(const std::wstring& name, const std::wstring& host,
                                                WORD port) {
    auto held = std::make_unique<Instance>();
    held->name = name;
    held->host = host;
    held->instance.pszInstanceName = held->name.data();
    held->instance.pszHostName = held->host.data();
    held->instance.wPort = port;
    PDNS_SERVICE_INSTANCE instance = &held->instance;
    const std::lock_guard lock(m_mutex);
    m_liveInstances[instance] = std::move(held);
    ++m_instances;
    return instance;
}

PDNS_RECORD FakeDnsSdApi::newRecordList(const std::vector<FakeRecord>& records) {
    if (records.empty()) {
        return nullptr;
    }
    auto held = std::make_unique<RecordList>();
    held->records.resize(records.size());
    held->names.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        DNS_RECORDW& record = held->records[i];
        record.pNext = i + 1 < records.size() ? &held->records[i + 1] : nullptr;
        record.wType = records[i].type;
        record.dwTtl = records[i].ttl;
        if (records[i].type == DNS_TYPE_A) {
            record.wDataLength = sizeof(DNS_A_DATA);
            record.Data.A.IpAddress = records[i].address;
        } else {
            held->names.push_back(records[i].name);
            record.Data.PTR.pNameHost = records[i].noName ? nullptr : held->names.back().data();
        }
    }
    auto* first = reinterpret_cast<PDNS_RECORD>(held->records.data());
    const std::lock_guard lock(m_mutex);
    m_liveRecordLists[first] = std::move(held);
    ++m_recordLists;
    return first;
}

PDNS_SERVICE_INSTANCE WINAPI FakeDnsSdApi::constructInstance(PCWSTR name, PCWSTR host, PIP4_ADDRESS,
                                                             PIP6_ADDRESS, WORD port, WORD, WORD,
                                                             DWORD, PCWSTR*, PCWSTR*) {
    return current->newInstance(name, host, port);
}

VOID WINAPI FakeDnsSdApi::freeInstance(PDNS_SERVICE_INSTANCE instance) {
    const std::lock_guard lock(current->m_mutex);
    if (current->m_liveInstances.erase(instance) == 1) {
        --current->m_instances;
    }
}

DWORD WINAPI FakeDnsSdApi::registerService(PDNS_SERVICE_REGISTER_REQUEST request,
                                           PDNS_SERVICE_CANCEL) {
    current->registrations.push_back({request->pServiceInstance->pszInstanceName, *request});
    return current->registerReturns;
}

DWORD WINAPI FakeDnsSdApi::deregisterService(PDNS_SERVICE_REGISTER_REQUEST request,
                                             PDNS_SERVICE_CANCEL) {
    current->withdrawals.push_back(request->pServiceInstance->pszInstanceName);
    const DNS_SERVICE_REGISTER_REQUEST copy = *request;
    onOtherThread(
        [copy] { copy.pRegisterCompletionCallback(ERROR_SUCCESS, copy.pQueryContext, nullptr); });
    return 9506;
}

DNS_STATUS WINAPI FakeDnsSdApi::browse(PDNS_SERVICE_BROWSE_REQUEST request, PDNS_SERVICE_CANCEL) {
    current->browses.push_back(request->QueryName);
    if (current->browseReturns == 9506) {
        current->m_browseRequests.push_back(*request);
    }
    return current->browseReturns;
}

DNS_STATUS WINAPI FakeDnsSdApi::browseCancel(PDNS_SERVICE_CANCEL) {
    ++current->browseCancels;
    const DNS_SERVICE_BROWSE_REQUEST request = current->m_browseRequests.back();
    onOtherThread(
        [request] { request.pBrowseCallback(ERROR_CANCELLED, request.pQueryContext, nullptr); });
    return ERROR_SUCCESS;
}

DNS_STATUS WINAPI FakeDnsSdApi::resolve(PDNS_SERVICE_RESOLVE_REQUEST request, PDNS_SERVICE_CANCEL) {
    current->resolutions.push_back({request->QueryName, *request});
    return current->resolveReturns;
}

DNS_STATUS WINAPI FakeDnsSdApi::resolveCancel(PDNS_SERVICE_CANCEL) {
    ++current->resolveCancels;
    return ERROR_SUCCESS;
}

DNS_STATUS WINAPI FakeDnsSdApi::query(PCWSTR, WORD, DWORD, PIP4_ARRAY, PDNS_RECORD* records,
                                      PVOID*) {
    *records = current->newRecordList(current->queryAnswer);
    return current->queryReturns;
}

VOID WINAPI FakeDnsSdApi::freeRecords(PVOID records, DNS_FREE_TYPE) {
    const std::lock_guard lock(current->m_mutex);
    if (current->m_liveRecordLists.erase(records) == 1) {
        --current->m_recordLists;
    }
}

void FakeDnsSdApi::answerRegistration(std::size_t index, DWORD status) {
    const Registration& asked = registrations.at(index);
    PDNS_SERVICE_INSTANCE instance =
        newInstance(asked.name, asked.request.pServiceInstance->pszHostName,
                    asked.request.pServiceInstance->wPort);
    const DNS_SERVICE_REGISTER_REQUEST request = asked.request;
    onOtherThread([request, status, instance] {
        request.pRegisterCompletionCallback(status, request.pQueryContext, instance);
    });
}

void FakeDnsSdApi::sendRecords(const std::vector<FakeRecord>& records, DWORD status) {
    const DNS_SERVICE_BROWSE_REQUEST request = m_browseRequests.back();
    PDNS_RECORD list = newRecordList(records);
    onOtherThread(
        [request, status, list] { request.pBrowseCallback(status, request.pQueryContext, list); });
}

void FakeDnsSdApi::answerResolution(std::size_t index, DWORD status, const std::wstring& hostName,
                                    WORD port) {
    const Resolution& asked = resolutions.at(index);
    PDNS_SERVICE_INSTANCE instance = newInstance(asked.name, hostName, port);
    const DNS_SERVICE_RESOLVE_REQUEST request = asked.request;
    onOtherThread([request, status, instance] {
        request.pResolveCompletionCallback(status, request.pQueryContext, instance);
    });
}
