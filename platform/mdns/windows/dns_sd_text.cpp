#include "platform/mdns/windows/dns_sd_text.h"

#include <cstdint>
#include <vector>

namespace mdns {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendUtf16(std::wstring& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<wchar_t>(code);
    } else {
        code -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (code >> 10));
        out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    }
}

// One code point of UTF-8 from `at`, which moves past it; a bad sequence
// counts as one replaced byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        code = lead & 0x07;
    } else {
        return kReplacement;
    }
    if (text.size() - at < static_cast<std::size_t>(length)) {
        return kReplacement;
    }
    for (int i = 0; i < length; ++i) {
        const auto follow = static_cast<unsigned char>(text[at + i]);
        if ((follow & 0xC0) != 0x80) {
            return kReplacement;
        }
        code = (code << 6) | (follow & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacement;
    }
    at += length;
    return code;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string escapeLabel(std::string_view label) {
    std::string out;
    for (const char c : label) {
        if (c == '.' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// The labels of a DNS name, with "\.", "\\" and "\DDD" undone; nothing when
// an escape is cut off or names no byte.
std::optional<std::vector<std::string>> labelsOf(std::string_view full) {
    std::vector<std::string> labels(1);
    for (std::size_t at = 0; at < full.size(); ++at) {
        const char c = full[at];
        if (c == '.') {
            labels.emplace_back();
        } else if (c != '\\') {
            labels.back() += c;
        } else if (at + 1 < full.size() && !isDigit(full[at + 1])) {
            labels.back() += full[++at];
        } else {
            if (at + 3 >= full.size() || !isDigit(full[at + 2]) || !isDigit(full[at + 3])) {
                return std::nullopt;
            }
            const int value =
                (full[at + 1] - '0') * 100 + (full[at + 2] - '0') * 10 + (full[at + 3] - '0');
            if (value > 255) {
                return std::nullopt;
            }
            labels.back() += static_cast<char>(value);
            at += 3;
        }
    }
    return labels;
}

std::string joined(const std::vector<std::string>& labels, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        out += (i == from ? "" : ".") + labels[i];
    }
    return out;
}

}  // namespace

std::wstring wideFromUtf8(std::string_view text) {
    std::wstring out;
    std::size_t at = 0;
    while (at < text.size()) {
        appendUtf16(out, nextCodePoint(text, at));
    }
    return out;
}

std::string utf8FromWide(const wchar_t* text, std::size_t maxUnits) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    for (std::size_t at = 0; at < maxUnits && text[at] != 0; ++at) {
        const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[at]));
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < maxUnits) {
            const auto low = static_cast<char32_t>(static_cast<std::uint16_t>(text[at + 1]));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++at;
                continue;
            }
        }
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    return out;
}

std::string joinInstanceName(const InstanceName& instance) {
    return escapeLabel(instance.name) + "." + instance.type + "." + instance.domain;
}

std::optional<InstanceName> splitInstanceName(std::string_view full) {
    if (full.size() > kMaxDnsText) {
        return std::nullopt;
    }
    if (full.ends_with('.')) {
        full.remove_suffix(1);
    }
    const std::optional<std::vector<std::string>> labels = labelsOf(full);
    if (!labels) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i + 1 < labels->size(); ++i) {
        const std::string& service = (*labels)[i];
        const std::string& protocol = (*labels)[i + 1];
        if (service.size() > 1 && service.starts_with('_') &&
            (protocol == "_tcp" || protocol == "_udp")) {
            InstanceName instance{.name = joined(*labels, 0, i),
                                  .type = service + "." + protocol,
                                  .domain = joined(*labels, i + 2, labels->size())};
            if (instance.name.empty()) {
                return std::nullopt;
            }
            if (instance.domain.empty()) {
                instance.domain = "local";
            }
            return instance;
        }
    }
    return std::nullopt;
}

}  // namespace mdns
