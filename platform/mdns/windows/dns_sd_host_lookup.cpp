#include "platform/mdns/windows/dns_sd_host_lookup.h"

#include <thread>
#include <utility>

#include "platform/mdns/windows/dns_sd_text.h"

namespace mdns {
namespace {

// The most records read from one answer; a peer may send many.
constexpr int kMostRecords = 64;

std::vector<std::string> addressesIn(const DNS_RECORDW* record) {
    std::vector<std::string> addresses;
    for (int count = 0; record != nullptr && count < kMostRecords;
         ++count, record = record->pNext) {
        if (record->wType != DNS_TYPE_A || record->wDataLength < sizeof(DNS_A_DATA)) {
            continue;
        }
        // In network order: the first byte in memory is the first of the address.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&record->Data.A.IpAddress);
        addresses.push_back(std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
                            std::to_string(bytes[2]) + "." + std::to_string(bytes[3]));
    }
    return addresses;
}

}  // namespace

void lookupHostAddresses(const DnsSdApi& api, const async::PostToLoop& post,
                         const std::string& hostName, HostLookupDone done) {
    if (!api.missing.empty()) {
        post([done = std::move(done), failure = apiMissing(api)] { done({}, failure); });
        return;
    }
    // The thread holds only copies: it may outlive whoever asked.
    std::thread([api, post, name = wideFromUtf8(hostName), done = std::move(done)]() mutable {
        PDNS_RECORD records = nullptr;
        const DNS_STATUS status =
            api.query(name.c_str(), DNS_TYPE_A, DNS_QUERY_STANDARD, nullptr, &records, nullptr);
        std::vector<std::string> addresses;
        if (records != nullptr) {
            addresses = addressesIn(reinterpret_cast<const DNS_RECORDW*>(records));
            api.free(records, DnsFreeRecordList);
        }
        std::string failure = status != ERROR_SUCCESS ? callFailed("DnsQuery_W", status)
                              : addresses.empty()     ? "no IPv4 address for the name"
                                                      : "";
        post([done = std::move(done), addresses = std::move(addresses),
              failure = std::move(failure)] { done(addresses, failure); });
    }).detach();
}

}  // namespace mdns
