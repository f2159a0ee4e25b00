#include "ordelle/utils/cp949_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ordelle/utils/cp949_table.h"

namespace ordelle::cp949 {
namespace {

[[noreturn]] void throwInvalidBytes(std::size_t offset) {
    throw Cp949Error("invalid CP949 byte sequence at offset " + std::to_string(offset));
}

[[noreturn]] void throwMalformedUtf8(std::size_t offset) {
    throw Cp949Error("malformed UTF-8 at offset " + std::to_string(offset));
}

[[noreturn]] void throwUnencodable(char32_t character) {
    char text[48];
    std::snprintf(text, sizeof text, "U+%04X cannot be encoded in CP949",
                  static_cast<unsigned>(character));
    throw Cp949Error(text);
}

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

// The character of the two-byte code that starts at bytes[offset]; 0 when the code is cut off by
// the end of the input, lies outside the code page's range or is undefined in it.
char16_t twoByteCharacterAt(std::string_view bytes, std::size_t offset) {
    if (offset + 1 >= bytes.size()) {
        return 0;
    }
    const unsigned lead = static_cast<unsigned char>(bytes[offset]);
    const unsigned trail = static_cast<unsigned char>(bytes[offset + 1]);
    if (lead < table::firstLead || lead > table::lastLead || trail < table::firstTrail ||
        trail > table::lastTrail) {
        return 0;
    }
    return table::toUnicode[lead - table::firstLead][trail - table::firstTrail];
}

// Writes the UTF-8 form of a non-ASCII character of the Basic Multilingual Plane (two or three
// bytes) and returns the position after it.
char* writeUtf8(char16_t character, char* out) {
    if (character < 0x800) {
        *out++ = static_cast<char>(0xC0 | (character >> 6));
    } else {
        *out++ = static_cast<char>(0xE0 | (character >> 12));
        *out++ = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
    return out;
}

struct Utf8Character {
    char32_t value = 0;
    std::size_t length = 0;  // 0: the sequence is malformed
};

// Reads the multi-byte UTF-8 sequence that starts at text[offset]. Only the shortest form of a
// Unicode scalar value is well-formed: overlong forms, surrogates, values above U+10FFFF, stray
// continuation bytes and sequences cut off by the end of the input are malformed.
Utf8Character readUtf8(std::string_view text, std::size_t offset) {
    const auto byteAt = [text](std::size_t index) -> unsigned {
        return index < text.size() ? static_cast<unsigned char>(text[index]) : 0;
    };
    const unsigned first = byteAt(offset);
    Utf8Character character;
    // The first byte narrows the range of the second one (RFC 3629).
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        character = {first & 0x1F, 2};
    } else if (first >= 0xE0 && first <= 0xEF) {
        character = {first & 0x0F, 3};
        low = first == 0xE0 ? 0xA0 : low;
        high = first == 0xED ? 0x9F : high;
    } else if (first >= 0xF0 && first <= 0xF4) {
        character = {first & 0x07, 4};
        low = first == 0xF0 ? 0x90 : low;
        high = first == 0xF4 ? 0x8F : high;
    } else {
        return {};
    }
    for (std::size_t index = 1; index < character.length; ++index) {
        const unsigned next = byteAt(offset + index);
        if (next < low || next > high) {
            return {};
        }
        character.value = character.value << 6 | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return character;
}

// The two-byte code of a non-ASCII character; 0 when the code page has none.
std::uint16_t codeOf(char32_t character) {
    if (character > 0xFFFF) {
        return 0;
    }
    return table::fromUnicodePages[table::fromUnicodePageIndex[character >> 8]][character & 0xFF];
}

}  // namespace

std::string decode(std::string_view bytes) {
    // A two-byte code becomes at most three bytes of UTF-8, so one allocation covers any input.
    std::string text(bytes.size() + bytes.size() / 2, '\0');
    char* out = text.data();
    for (std::size_t offset = 0; offset < bytes.size();) {
        if (isAscii(bytes[offset])) {
            *out++ = bytes[offset++];
            continue;
        }
        const char16_t character = twoByteCharacterAt(bytes, offset);
        if (character == 0) {
            throwInvalidBytes(offset);
        }
        out = writeUtf8(character, out);
        offset += 2;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

std::string encode(std::string_view text) {
    // Nothing grows: ASCII stays one byte, and every other character takes at least two bytes of
    // UTF-8 and exactly two of CP949.
    std::string bytes(text.size(), '\0');
    char* out = bytes.data();
    for (std::size_t offset = 0; offset < text.size();) {
        if (isAscii(text[offset])) {
            *out++ = text[offset++];
            continue;
        }
        const Utf8Character character = readUtf8(text, offset);
        if (character.length == 0) {
            throwMalformedUtf8(offset);
        }
        const std::uint16_t code = codeOf(character.value);
        if (code == 0) {
            throwUnencodable(character.value);
        }
        *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
        offset += character.length;
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

}  // namespace ordelle::cp949
