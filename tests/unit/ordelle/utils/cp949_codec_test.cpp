#include "ordelle/utils/cp949_codec.h"

#include <cstddef>
#include <cstdio>
#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace ordelle::cp949 {
namespace {

// glibc's converter: the reference that the committed tables were generated from.
class SystemConverter final {
public:
    SystemConverter(const char* toCode, const char* fromCode)
        : m_descriptor(iconv_open(toCode, fromCode)) {}
    ~SystemConverter() {
        if (isOpen()) {
            iconv_close(m_descriptor);
        }
    }
    SystemConverter(const SystemConverter&) = delete;
    SystemConverter& operator=(const SystemConverter&) = delete;

    bool isOpen() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing when the converter rejects any part of it.
    std::optional<std::string> convert(std::string_view input) const {
        const std::size_t failed = static_cast<std::size_t>(-1);
        std::string in(input);
        std::string out(4 * input.size() + 16, '\0');
        char* inNext = in.data();
        std::size_t inLeft = in.size();
        char* outNext = out.data();
        std::size_t outLeft = out.size();
        iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_descriptor, &inNext, &inLeft, &outNext, &outLeft) == failed ||
            iconv(m_descriptor, nullptr, nullptr, &outNext, &outLeft) == failed) {
            return std::nullopt;
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t m_descriptor;
};

std::optional<std::string> decoded(std::string_view bytes) {
    try {
        return decode(bytes);
    } catch (const Cp949Error&) {
        return std::nullopt;
    }
}

std::optional<std::string> encoded(std::string_view text) {
    try {
        return encode(text);
    } catch (const Cp949Error&) {
        return std::nullopt;
    }
}

template <typename Conversion>
std::string failureText(Conversion conversion) {
    try {
        conversion();
    } catch (const Cp949Error& error) {
        return error.what();
    }
    return "(converted without failure)";
}

std::string hexCode(unsigned code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", code);
    return text;
}

TEST(Cp949Decode, FailsAtTheFirstByteSequenceOutsideTheCodePage) {
    struct Case {
        std::string_view what;
        std::string_view bytes;
        std::size_t offset;
    };
    const Case cases[] = {
        {"lone 0x80", "\x80", 0},
        {"lone 0xFF", "\xFF", 0},
        {"0x80 between ASCII",
         "A\x80"
         "B",
         1},
        {"lead byte at the very end", "AB\xB0", 2},
        {"lead byte at the end after Korean", "\xC4\xAB\xC4", 2},
        {"trail byte below 0x41", "\xB0\x40", 0},
        {"ASCII control as trail byte", "\xB0\n", 0},
        {"trail byte 0xFF", "\xB0\xFF", 0},
        {"lead byte 0xFE", "\xFE\xA1", 0},
        {"undefined code inside the range", "ok\x81\x5B", 2},
        {"user-defined area 0xC9A1", "\xC9\xA1", 0},
        {"failure after a valid code", "\xC4\xAB\xB8\xDE\x80\x41", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureText([&] { decode(c.bytes); }),
                  "invalid CP949 byte sequence at offset " + std::to_string(c.offset))
            << c.what;
    }
}

TEST(Cp949Encode, FailsOnACharacterOutsideTheCodePage) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    const Case cases[] = {
        {"\U0001F600", "U+1F600 cannot be encoded in CP949"},
        {"camera \U0001F3A5 1", "U+1F3A5 cannot be encoded in CP949"},
        // glibc drops the tag characters silently; a lost character is a failure here.
        {"\U000E0041", "U+E0041 cannot be encoded in CP949"},
        {"\u0080", "U+0080 cannot be encoded in CP949"},
        {"\u00FF", "U+00FF cannot be encoded in CP949"},
        {"\u0E01", "U+0E01 cannot be encoded in CP949"},
        {"\uFFFD", "U+FFFD cannot be encoded in CP949"},
        {"\U0010FFFF", "U+10FFFF cannot be encoded in CP949"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureText([&] { encode(c.text); }), c.message);
    }
}

TEST(Cp949Encode, FailsAtTheFirstMalformedUtf8Sequence) {
    struct Case {
        std::string_view what;
        std::string_view text;
        std::size_t offset;
    };
    const Case cases[] = {
        {"stray continuation byte", "ab\x80", 2},
        {"byte 0xFF", "\xFF", 0},
        {"two-byte sequence cut at the end", "\xC3", 0},
        {"three-byte sequence cut at the end", "\xEC\xB9\xB4\xEC\xB9", 3},
        {"ASCII inside a sequence",
         "\xEC\xB9"
         "A",
         0},
        {"overlong two-byte form", "\xC0\xAF", 0},
        {"overlong three-byte form", "\xE0\x80\xAF", 0},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", 0},
        {"surrogate", "x\xED\xA0\x80", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"five-byte form", "\xF8\x88\x80\x80\x80", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureText([&] { encode(c.text); }),
                  "malformed UTF-8 at offset " + std::to_string(c.offset))
            << c.what;
    }
}

TEST(Cp949RoundTrip, KeepsAsciiAndKoreanText) {
    std::string everyAscii;
    for (int byte = 0; byte < 0x80; ++byte) {
        everyAscii.push_back(static_cast<char>(byte));
    }
    struct Case {
        std::string_view text;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"", ""},
        {everyAscii, everyAscii},
        {"카메라 1", "\xC4\xAB\xB8\xDE\xB6\xF3 1"},
        // The first syllable lies in the extended Hangul, whose trail byte 0x63 is ASCII 'c'.
        {"똠방각하", "\x8C\x63\xB9\xE6\xB0\xA2\xC7\xCF"},
        {"漢字 ※ €", "\xF9\xD3\xED\xAE \xA1\xD8 \xA2\xE6"},
        {R"({"id":"A1","type":"nickname","body":{"nickname":"카메라 1"}})",
         "{\"id\":\"A1\",\"type\":\"nickname\",\"body\":{\"nickname\":\"\xC4\xAB\xB8\xDE\xB6\xF3 "
         "1\"}}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.text), c.bytes) << c.text;
        EXPECT_EQ(decode(c.bytes), c.text) << c.text;
    }
}

TEST(Cp949AgainstSystemConverter, MapsEveryTwoByteCodeOfTheRangeAsGlibcDoesAndNothingElse) {
    const SystemConverter glibcDecoder("UTF-8", "CP949");
    ASSERT_TRUE(glibcDecoder.isOpen());
    int mapped = 0;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const bool inRange = lead >= 0x81 && lead <= 0xFD && trail >= 0x41 && trail <= 0xFE;
            const std::optional<std::string> expected =
                inRange ? glibcDecoder.convert(bytes) : std::nullopt;
            ASSERT_EQ(decoded(bytes), expected) << hexCode(lead << 8 | trail);
            if (expected) {
                ++mapped;
                ASSERT_EQ(encoded(*expected), bytes) << hexCode(lead << 8 | trail);
            }
        }
    }
    // The code page's 11,172 Hangul syllables, 4,888 Hanja and 988 other characters.
    EXPECT_EQ(mapped, 17048);
    RecordProperty("mapped_characters", mapped);
}

TEST(Cp949AgainstSystemConverter, EncodesEveryBasicMultilingualPlaneCharacterAsGlibcDoes) {
    const SystemConverter glibcEncoder("CP949", "UTF-8");
    const SystemConverter toUtf8("UTF-8", "UTF-32BE");
    ASSERT_TRUE(glibcEncoder.isOpen());
    ASSERT_TRUE(toUtf8.isOpen());
    for (unsigned character = 0; character <= 0xFFFF; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF) {
            continue;
        }
        const std::string scalar{'\0', '\0', static_cast<char>(character >> 8),
                                 static_cast<char>(character & 0xFF)};
        const std::optional<std::string> text = toUtf8.convert(scalar);
        ASSERT_TRUE(text.has_value()) << hexCode(character);
        ASSERT_EQ(encoded(*text), glibcEncoder.convert(*text)) << hexCode(character);
    }
}

}  // namespace
}  // namespace ordelle::cp949
