// The calls of the Windows DNS-SD backend, against a stand-in for dnsapi.dll
// that answers from threads of its own, and against Wine's own dnsapi.dll:
// every answer reaches the loop, once, and none after its owner is gone; a
// taken name is renamed; failures of every kind come as one clear failure;
// what a peer sends (repeats, goodbyes, records of other kinds, names that are
// no instance, too many records) is read bounded; everything handed out by
// Windows is given back.
#include <optional>
#include <string>
#include <vector>

#include "platform/mdns/windows/dns_sd_api.h"
#include "platform/mdns/windows/dns_sd_browse.h"
#include "platform/mdns/windows/dns_sd_host_lookup.h"
#include "platform/mdns/windows/dns_sd_registration.h"
#include "tests/wine/checks.h"
#include "tests/wine/fake_dns_sd_api.h"
#include "tests/wine/test_loop.h"

namespace {

using mdns::BrowserEvent;
using mdns::BrowserEventKind;
using mdns::DnsSdBrowse;
using mdns::DnsSdRegistration;

constexpr const char* kType = "_dns-service._tcp";
constexpr const wchar_t* kServer = L"tally_light_server._dns-service._tcp.local";

// The answers that a registration's start heard.
struct Outcomes {
    std::vector<std::string> failures;
    DnsSdRegistration::Done done() {
        return [this](const std::string& failure) {
            failures.push_back(failure);
        };
    }
};

DnsSdRegistration registrationOf(const mdns::DnsSdApi& api, TestLoop& loop) {
    return DnsSdRegistration(api, loop.post(), "tally_light_server", kType, 5123, "box.local");
}

void checkRegistration(Checks& checks) {
    {
        FakeDnsSdApi windows;
        TestLoop loop;
        Outcomes outcomes;
        {
            DnsSdRegistration registration(windows.api(), loop.post(), "tally_light_server", kType,
                                           5123, "box.local");
            registration.start(outcomes.done());
            checks.expect(windows.registrations.size() == 1 &&
                              windows.registrations[0].name == kServer &&
                              windows.registrations[0].request.pServiceInstance->wPort == 5123,
                          "the service is registered under its instance name and port");
            loop.runPending();
            checks.expect(outcomes.failures.empty() && !registration.isRegistered(),
                          "nothing is told before Windows answers");
            windows.answerRegistration(0, ERROR_SUCCESS);
            checks.expect(loop.runUntil([&] { return !outcomes.failures.empty(); }),
                          "Windows' answer reaches the loop");
            checks.expect(outcomes.failures == std::vector<std::string>{""} &&
                              registration.isRegistered() &&
                              registration.name() == "tally_light_server",
                          "the start ends once, registered");
            registration.stop();
            checks.expect(windows.withdrawals == std::vector<std::wstring>{kServer} &&
                              !registration.isRegistered(),
                          "stopping withdraws the instance that was registered");
        }
        loop.runPending();
        checks.expect(windows.instancesHeld() == 0, "every instance is freed");
    }
    {
        FakeDnsSdApi windows;
        TestLoop loop;
        Outcomes outcomes;
        DnsSdRegistration registration = registrationOf(windows.api(), loop);
        registration.start(outcomes.done());
        windows.answerRegistration(0, DNS_ERROR_RCODE_YXDOMAIN);
        loop.runUntil([&] { return windows.registrations.size() == 2; });
        checks.expect(
            windows.registrations.size() == 2 &&
                windows.registrations[1].name == L"tally_light_server (2)._dns-service._tcp.local",
            "a taken name is registered again as \"name (2)\"");
        windows.answerRegistration(1, ERROR_SUCCESS);
        loop.runUntil([&] { return !outcomes.failures.empty(); });
        checks.expect(outcomes.failures == std::vector<std::string>{""} &&
                          registration.name() == "tally_light_server (2)",
                      "the renamed service is registered under its new name");
    }

    struct FailureCase {
        const char* what;
        DWORD callReturns;
        std::optional<DWORD> answer;
        std::string failure;
    };
    const std::vector<FailureCase> failures = {
        {"a call refused", ERROR_INVALID_PARAMETER, std::nullopt,
         "DnsServiceRegister failed (error 87)"},
        {"an answer that fails", 9506, ERROR_TIMEOUT, "DnsServiceRegister failed (error 1460)"},
    };
    for (const FailureCase& one : failures) {
        FakeDnsSdApi windows;
        TestLoop loop;
        Outcomes outcomes;
        windows.registerReturns = one.callReturns;
        {
            DnsSdRegistration registration = registrationOf(windows.api(), loop);
            registration.start(outcomes.done());
            if (one.answer) {
                windows.answerRegistration(0, *one.answer);
            }
            loop.runUntil([&] { return !outcomes.failures.empty(); });
            loop.runPending();
            checks.expect(outcomes.failures == std::vector<std::string>{one.failure} &&
                              !registration.isRegistered(),
                          one.what);
        }
        checks.expect(windows.withdrawals.empty() && windows.instancesHeld() == 0,
                      "a failed registration withdraws nothing and holds nothing");
    }

    // Stopped, or gone, before Windows answers: the answer is dropped, and
    // what Windows registered meanwhile is withdrawn.
    for (const bool gone : {false, true}) {
        FakeDnsSdApi windows;
        TestLoop loop;
        Outcomes outcomes;
        {
            std::optional<DnsSdRegistration> registration;
            registration.emplace(windows.api(), loop.post(), "tally_light_server", kType, 5123,
                                 "box.local");
            registration->start(outcomes.done());
            if (gone) {
                registration.reset();
            } else {
                registration->stop();
            }
            windows.answerRegistration(0, ERROR_SUCCESS);
            loop.runPending();
        }
        checks.expect(outcomes.failures.empty(), "a start given up hears nothing");
        checks.expect(windows.withdrawals == std::vector<std::wstring>{kServer},
                      "a registration made after the start was given up is withdrawn");
        checks.expect(windows.instancesHeld() == 0, "and its instance is freed");
    }
}

struct Heard {
    std::vector<BrowserEvent> events;
    std::vector<std::string> failures;
};

DnsSdBrowse browseOf(const mdns::DnsSdApi& api, TestLoop& loop, Heard& heard) {
    return DnsSdBrowse(
        api, loop.post(), kType,
        [&heard](const BrowserEvent& event) { heard.events.push_back(event); },
        [&heard](const std::string& failure) { heard.failures.push_back(failure); });
}

bool isEvent(const BrowserEvent& event, BrowserEventKind kind, const std::string& name,
             const std::optional<std::string>& host, std::uint16_t port) {
    return event.kind == kind && event.service.name == name && event.service.type == kType &&
           event.service.domain == "local" && event.service.host == host &&
           event.service.port == port;
}

void checkBrowse(Checks& checks) {
    {
        FakeDnsSdApi windows;
        TestLoop loop;
        Heard heard;
        {
            DnsSdBrowse browse = browseOf(windows.api(), loop, heard);
            browse.start();
            checks.expect(windows.browses == std::vector<std::wstring>{L"_dns-service._tcp.local"},
                          "the browse asks for the type in the local domain");
            const FakeRecord server{.name = kServer};
            windows.sendRecords({server, server});
            windows.sendRecords({server});
            loop.runPending();
            checks.expect(
                heard.events.size() == 1 && isEvent(heard.events[0], BrowserEventKind::found,
                                                    "tally_light_server", std::nullopt, 0),
                "a service that Windows reports again and again is found once");

            browse.resolve(heard.events[0].service);
            checks.expect(windows.resolutions.size() == 1 && windows.resolutions[0].name == kServer,
                          "resolving asks for the instance by its full name");
            windows.answerResolution(0, ERROR_SUCCESS, L"box.local.", 5123);
            loop.runPending();
            checks.expect(heard.events.size() == 2 &&
                              isEvent(heard.events[1], BrowserEventKind::resolved,
                                      "tally_light_server", "box.local", 5123) &&
                              heard.events[1].service.resolved,
                          "the resolution says the host, without the root's dot, and the port");

            // What a peer may send besides: other kinds of records, pointer
            // records without a name or naming no instance, and far too many.
            std::vector<FakeRecord> hostile = {
                {.type = DNS_TYPE_A, .address = 0x0100A8C0},
                {.noName = true},
                {.name = L"_dns-service._tcp.local"},
                {.name = std::wstring(3000, L'x')},
                {.name = L"bad\\3"},
            };
            for (int i = 0; i < 200; ++i) {
                hostile.push_back(
                    {.name = L"flood" + std::to_wstring(i) + L"._dns-service._tcp.local"});
            }
            windows.sendRecords(hostile);
            loop.runPending();
            checks.expect(heard.events.size() == 2 + 59,
                          "of a long answer, only the first 64 records are read; records that "
                          "name no instance are left");

            windows.sendRecords({{.name = kServer, .ttl = 0}});
            windows.sendRecords({{.name = kServer, .ttl = 0}});
            windows.sendRecords({{.name = L"never_seen._dns-service._tcp.local", .ttl = 0}});
            loop.runPending();
            checks.expect(heard.events.size() == 2 + 59 + 1 &&
                              isEvent(heard.events.back(), BrowserEventKind::lost,
                                      "tally_light_server", "box.local", 5123),
                          "a goodbye loses the service once, saying where it was");

            windows.sendRecords({}, ERROR_TIMEOUT);
            windows.sendRecords({}, ERROR_TIMEOUT);
            loop.runPending();
            checks.expect(
                heard.failures == std::vector<std::string>{"DnsServiceBrowse failed (error 1460)"},
                "a failing browse is told once");

            browse.resolve({.name = "a", .type = kType, .domain = "local"});
            browse.resolve({.name = "b", .type = kType, .domain = "local"});
            // Answered by Windows, the answer not yet on the loop.
            windows.answerResolution(2, ERROR_SUCCESS, L"b.local", 2);
            const std::size_t before = heard.events.size();
            browse.stop();
            checks.expect(windows.browseCancels == 1 && windows.resolveCancels == 1,
                          "stopping cancels the browse and the one resolution still unanswered");
            // Windows may still answer a resolution it was asked to cancel.
            windows.answerResolution(1, ERROR_SUCCESS, L"late.local", 1);
            loop.runPending();
            checks.expect(heard.events.size() == before, "nothing is heard after stopping");
        }
        loop.runPending();
        checks.expect(windows.recordListsHeld() == 0 && windows.instancesHeld() == 0,
                      "every record list and instance is freed");
    }
    {
        // Answers on their way when the browse goes are dropped.
        FakeDnsSdApi windows;
        TestLoop loop;
        Heard heard;
        {
            DnsSdBrowse browse = browseOf(windows.api(), loop, heard);
            browse.start();
            windows.sendRecords({{.name = kServer}});
        }
        loop.runPending();
        checks.expect(heard.events.empty() && windows.browseCancels == 1,
                      "a browse gone before its answers reach the loop hears nothing");
    }
    {
        FakeDnsSdApi windows;
        TestLoop loop;
        Heard heard;
        windows.browseReturns = ERROR_INVALID_PARAMETER;
        DnsSdBrowse browse = browseOf(windows.api(), loop, heard);
        browse.start();
        loop.runPending();
        checks.expect(
            heard.failures == std::vector<std::string>{"DnsServiceBrowse failed (error 87)"} &&
                heard.events.empty(),
            "a browse that Windows refuses is told once");
        browse.resolve({.name = "a", .type = kType, .domain = "local"});
        checks.expect(windows.resolutions.empty(), "nothing is resolved without a browse");
    }
}

void checkHostLookup(Checks& checks) {
    struct LookupCase {
        const char* what;
        DNS_STATUS returns;
        std::vector<FakeRecord> answer;
        std::vector<std::string> addresses;
        std::string failure;
    };
    const std::vector<LookupCase> cases = {
        {"the IPv4 addresses of the name, other records left",
         ERROR_SUCCESS,
         {{.type = DNS_TYPE_A, .address = 0x0100A8C0},
          {.type = DNS_TYPE_AAAA},
          {.type = DNS_TYPE_A, .address = 0x0200000A}},
         {"192.168.0.1", "10.0.0.2"},
         ""},
        {"a name without an IPv4 address",
         ERROR_SUCCESS,
         {{.type = DNS_TYPE_AAAA}},
         {},
         "no IPv4 address for the name"},
        {"a name that does not resolve",
         DNS_ERROR_RCODE_NAME_ERROR,
         {},
         {},
         "DnsQuery_W failed (error 9003)"},
    };
    for (const LookupCase& one : cases) {
        FakeDnsSdApi windows;
        TestLoop loop;
        windows.queryReturns = one.returns;
        windows.queryAnswer = one.answer;
        int answers = 0;
        std::vector<std::string> addresses;
        std::string failure;
        mdns::lookupHostAddresses(
            windows.api(), loop.post(), "box.local",
            [&](const std::vector<std::string>& found, const std::string& why) {
                ++answers;
                addresses = found;
                failure = why;
            });
        loop.runUntil([&] { return answers > 0; });
        loop.runPending();
        checks.expect(answers == 1 && addresses == one.addresses && failure == one.failure,
                      one.what);
        checks.expect(windows.recordListsHeld() == 0, "the answer is freed");
    }
}

// Wine's dnsapi.dll has no DNS-SD calls (Windows before 10 neither): every
// operation fails once, saying which calls are missing, and nothing crashes.
// On a system that has them, each still ends with one answer.
void checkTheSystemsApi(Checks& checks) {
    const mdns::DnsSdApi api = mdns::loadDnsSdApi();
    std::printf("dns_sd_calls_test: the system lacks: %s\n",
                api.missing.empty() ? "nothing" : api.missing.c_str());
    const bool lacking = !api.missing.empty();
    checks.expect(!lacking || api.registerService == nullptr || api.browse == nullptr ||
                      api.resolve == nullptr || api.constructInstance == nullptr,
                  "a call named missing is missing");
    TestLoop loop;
    Outcomes outcomes;
    DnsSdRegistration registration = registrationOf(api, loop);
    registration.start(outcomes.done());
    loop.runUntil([&] { return !outcomes.failures.empty(); });
    loop.runPending();
    checks.expect(outcomes.failures.size() == 1, "the registration ends with one answer");
    if (lacking && outcomes.failures.size() == 1) {
        checks.expect(
            outcomes.failures[0] == "this Windows has no DNS-SD API (missing: " + api.missing + ")",
            "the registration fails, naming what is missing");
        checks.expect(!registration.isRegistered(), "and does not pretend to be registered");
    }
    registration.stop();

    Heard heard;
    DnsSdBrowse browse = browseOf(api, loop, heard);
    browse.start();
    loop.runPending();
    if (lacking) {
        checks.expect(
            heard.failures.size() == 1 && heard.failures[0].find("missing") != std::string::npos,
            "the browse fails once, naming what is missing");
    }
    browse.stop();

    int answers = 0;
    std::string failure;
    mdns::lookupHostAddresses(api, loop.post(), "box.local",
                              [&](const std::vector<std::string>&, const std::string& why) {
                                  ++answers;
                                  failure = why;
                              });
    loop.runUntil([&] { return answers > 0; });
    checks.expect(answers == 1 && (!lacking || !failure.empty()),
                  "a host lookup ends with one answer");
}

}  // namespace

int main() {
    Checks checks("dns_sd_calls_test");
    checkRegistration(checks);
    checkBrowse(checks);
    checkHostLookup(checks);
    checkTheSystemsApi(checks);
    return checks.finish();
}
