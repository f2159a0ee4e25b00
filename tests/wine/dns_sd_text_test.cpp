// The texts of the Windows DNS-SD API, as a network peer may send them: wide
// and UTF-8 both ways, bounded reads, and service instance names split and
// joined, with escapes, names that are no instance and names too long.
#include "platform/mdns/windows/dns_sd_text.h"

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/checks.h"

namespace {

using mdns::InstanceName;

struct TextCase {
    const char* what;
    std::string utf8;
    std::wstring wide;
};

struct SplitCase {
    const char* what;
    std::string full;
    std::optional<InstanceName> parts;
};

void checkConversions(Checks& checks) {
    const std::vector<TextCase> both = {
        {"plain text", "tally_light_server", L"tally_light_server"},
        {"the renamed name", "tally_light_server (2)", L"tally_light_server (2)"},
        {"two-byte letters", "Caf\xC3\xA9", L"Caf\u00E9"},
        {"three-byte letters", "\xE2\x98\x95", L"\u2615"},
        {"a letter past the 16-bit plane", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
        {"nothing", "", L""},
    };
    for (const TextCase& one : both) {
        checks.expect(mdns::wideFromUtf8(one.utf8) == one.wide, one.what);
        checks.expect(mdns::utf8FromWide(one.wide.c_str()) == one.utf8, one.what);
    }

    const std::vector<TextCase> fromUtf8 = {
        {"a stray byte",
         "a\xFF"
         "b",
         L"a\uFFFDb"},
        {"a cut sequence at the end", "a\xE2\x98", L"a\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"a value past Unicode", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const TextCase& one : fromUtf8) {
        checks.expect(mdns::wideFromUtf8(one.utf8) == one.wide, one.what);
    }

    const wchar_t loneHigh[] = {L'a', 0xD83D, L'b', 0};
    checks.expect(mdns::utf8FromWide(loneHigh) ==
                      "a\xEF\xBF\xBD"
                      "b",
                  "a lone high surrogate is replaced");
    const wchar_t loneLow[] = {0xDE00, 0};
    checks.expect(mdns::utf8FromWide(loneLow) == "\xEF\xBF\xBD",
                  "a lone low surrogate is replaced");
    const wchar_t cutPair[] = {L'a', 0xD83D, 0xDE00, 0};
    checks.expect(mdns::utf8FromWide(cutPair, 2) == "a\xEF\xBF\xBD",
                  "a pair cut by the bound is replaced, nothing past the bound is read");
    const wchar_t unterminated[] = {L'a', L'b', L'c', L'd'};
    checks.expect(mdns::utf8FromWide(unterminated, 3) == "abc",
                  "a text without its zero is read up to the bound");
    checks.expect(mdns::utf8FromWide(nullptr).empty(), "no text reads as nothing");
    const std::wstring endless(5000, L'x');
    checks.expect(mdns::utf8FromWide(endless.c_str()).size() == mdns::kMaxDnsText,
                  "a long text is read up to the longest DNS text only");
}

void checkInstanceNames(Checks& checks) {
    const InstanceName server{"tally_light_server", "_dns-service._tcp", "local"};
    const std::vector<SplitCase> cases = {
        {"a plain instance", "tally_light_server._dns-service._tcp.local", server},
        {"with the root's dot", "tally_light_server._dns-service._tcp.local.", server},
        {"a renamed one", "tally_light_server (2)._dns-service._tcp.local",
         InstanceName{"tally_light_server (2)", "_dns-service._tcp", "local"}},
        {"an escaped dot", "my\\.box._http._tcp.local",
         InstanceName{"my.box", "_http._tcp", "local"}},
        {"a dot left unescaped", "my.box._http._tcp.local",
         InstanceName{"my.box", "_http._tcp", "local"}},
        {"a decimal escape", "a\\032b._x._udp.local", InstanceName{"a b", "_x._udp", "local"}},
        {"an escaped backslash", "a\\\\b._x._tcp.local", InstanceName{"a\\b", "_x._tcp", "local"}},
        {"no domain", "name._x._tcp", InstanceName{"name", "_x._tcp", "local"}},
        {"a longer domain", "name._x._tcp.example.org",
         InstanceName{"name", "_x._tcp", "example.org"}},
        {"no name", "_dns-service._tcp.local", std::nullopt},
        {"an empty name", "._dns-service._tcp.local", std::nullopt},
        {"no service type", "box.local", std::nullopt},
        {"another protocol", "name._x._sctp.local", std::nullopt},
        {"a type without its underscore", "name.x._tcp.local", std::nullopt},
        {"nothing", "", std::nullopt},
        {"an escape cut at the end", "name\\", std::nullopt},
        {"a decimal escape cut short", "a\\03", std::nullopt},
        {"a decimal escape past a byte", "a\\300._x._tcp.local", std::nullopt},
        {"too long", std::string(2000, 'a') + "._x._tcp.local", std::nullopt},
    };
    for (const SplitCase& one : cases) {
        checks.expect(mdns::splitInstanceName(one.full) == one.parts, one.what);
    }

    const std::vector<InstanceName> joined = {
        server,
        {"my.box", "_http._tcp", "local"},
        {"a\\b", "_x._tcp", "local"},
        {"Caf\xC3\xA9 (3)", "_dns-service._tcp", "local"},
    };
    for (const InstanceName& one : joined) {
        checks.expect(mdns::splitInstanceName(mdns::joinInstanceName(one)) == one,
                      ("joined and split again: " + one.name).c_str());
    }
    checks.expect(
        mdns::joinInstanceName({"my.box", "_http._tcp", "local"}) == "my\\.box._http._tcp.local",
        "a dot of the name is escaped");
}

}  // namespace

int main() {
    Checks checks("dns_sd_text_test");
    checkConversions(checks);
    checkInstanceNames(checks);
    return checks.finish();
}
