#include "platform/plugin_host/standard_codec.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace plugin_host {
namespace {

EncodableBytes encoded(const EncodableValue& value) {
    EncodableBytes bytes;
    writeValue(bytes, value);
    return bytes;
}

EncodableValue decoded(const EncodableBytes& bytes) {
    ValueReader reader(bytes.data(), bytes.size());
    EncodableValue value = reader.read();
    EXPECT_TRUE(reader.atEnd());
    return value;
}

struct LayoutCase {
    const char* name;
    EncodableValue value;
    EncodableBytes bytes;
};

// The bytes that the other side of a channel reads, so they are fixed here byte by byte.
const LayoutCase layoutCases[] = {
    {"null", EncodableValue(), {0}},
    {"true", EncodableValue(true), {1}},
    {"false", EncodableValue(false), {2}},
    {"int32", EncodableValue(std::int32_t{-2}), {3, 0xFE, 0xFF, 0xFF, 0xFF}},
    {"int64", EncodableValue(std::int64_t{1} << 32), {4, 0, 0, 0, 0, 1, 0, 0, 0}},
    {"double after its type byte, aligned to 8",
     EncodableValue(1.0),
     {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
    {"text in UTF-8",
     EncodableValue(std::string("Windows 10+")),
     {7, 11, 'W', 'i', 'n', 'd', 'o', 'w', 's', ' ', '1', '0', '+'}},
    {"byte list", EncodableValue(EncodableBytes{9, 8}), {8, 2, 9, 8}},
    {"list", EncodableValue(EncodableList{EncodableValue(true), EncodableValue()}), {12, 2, 1, 0}},
    {"map in the order written",
     EncodableValue(EncodableMap{{EncodableValue(std::string("b")), EncodableValue(false)},
                                 {EncodableValue(std::string("a")), EncodableValue(true)}}),
     {13, 2, 7, 1, 'b', 2, 7, 1, 'a', 1}},
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.name;
}

class ValueLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ValueLayout, IsWrittenAndReadAsTheseBytes) {
    EXPECT_EQ(encoded(GetParam().value), GetParam().bytes);
    EXPECT_EQ(decoded(GetParam().bytes), GetParam().value);
}

std::string caseName(const testing::TestParamInfo<LayoutCase>& info) {
    std::string name;
    for (const char* letter = info.param.name; *letter != '\0'; ++letter) {
        name += std::isalnum(static_cast<unsigned char>(*letter)) ? *letter : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ValueLayout, testing::ValuesIn(layoutCases), caseName);

TEST(ValueSize, TakesOneThreeOrFiveBytesByLength) {
    const struct {
        std::size_t length;
        EncodableBytes sizeBytes;
    } cases[] = {
        {253, {253}},
        {254, {254, 254, 0}},
        {0xFFFF, {254, 0xFF, 0xFF}},
        {0x10000, {255, 0, 0, 1, 0}},
    };
    for (const auto& sizeCase : cases) {
        const EncodableValue value(EncodableBytes(sizeCase.length, 7));
        const EncodableBytes bytes = encoded(value);
        ASSERT_EQ(bytes.size(), 1 + sizeCase.sizeBytes.size() + sizeCase.length);
        EXPECT_EQ(EncodableBytes(bytes.begin() + 1, bytes.begin() + 1 + sizeCase.sizeBytes.size()),
                  sizeCase.sizeBytes)
            << sizeCase.length;
        EXPECT_EQ(decoded(bytes), value) << sizeCase.length;
    }
}

TEST(ValueRoundTrip, KeepsNestedValuesAndTheirTypes) {
    const EncodableValue value(EncodableMap{
        {EncodableValue(std::int32_t{1}),
         EncodableValue(EncodableList{EncodableValue(std::int64_t{1}), EncodableValue(0.5),
                                      EncodableValue(std::string("한글")),
                                      EncodableValue(EncodableMap{})})},
        {EncodableValue(), EncodableValue(std::numeric_limits<std::int64_t>::min())},
    });
    EXPECT_EQ(decoded(encoded(value)), value);
}

TEST(ValueReader, RefusesBytesThatAreNoValue) {
    const struct {
        const char* why;
        EncodableBytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"unknown type", {5}},
        {"int32 cut short", {3, 1, 2}},
        {"double without its padding", {6, 0, 0}},
        {"text longer than the bytes", {7, 5, 'a'}},
        {"16-bit size cut short", {8, 254, 1}},
        {"list count past the end", {12, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
        {"map count past the end", {13, 3, 0, 0}},
    };
    for (const auto& refused : cases) {
        ValueReader reader(refused.bytes.data(), refused.bytes.size());
        EXPECT_THROW(reader.read(), CodecError) << refused.why;
    }
}

TEST(ValueReader, RefusesValuesNestedTooDeep) {
    const EncodableBytes bytes(10'000, 12);  // a list in a list in a list ...
    ValueReader reader(bytes.data(), bytes.size());
    EXPECT_THROW(reader.read(), CodecError);
}

}  // namespace
}  // namespace plugin_host
