#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/box_store/box_reader.h"
#include "platform/box_store/box_writer.h"
#include "platform/box_store/color_adapter.h"
#include "tests/unit/platform/box_store/box_folder.h"

namespace box_store {
namespace {

using test_support::BoxFolder;
using test_support::hexBytes;

QByteArray encoded(const BoxValue& value, const AdapterRegistry& adapters) {
    BoxWriter writer(adapters);
    writer.writeValue(value);
    return writer.bytes();
}

BoxValue decoded(const QByteArray& bytes, const AdapterRegistry& adapters) {
    BoxReader reader(bytes, adapters);
    BoxValue value = reader.readValue();
    EXPECT_EQ(reader.remaining(), 0);
    return value;
}

BoxValue nestedMaps(int depth) {
    BoxValue value = BoxValue::integer(1);
    for (int level = 1; level < depth; ++level) {
        value = BoxValue::map({{BoxValue::text("k"), value}});
    }
    return value;
}

struct ExactCase {
    const char* name;
    BoxValue value;
    const char* hex;
};

TEST(BoxValueCodec, WritesEachValueTypeByteForByte) {
    const BoxFolder folder;
    const ExactCase cases[] = {
        {"integer", BoxValue::integer(5123), "01 0000000000 03B440"},
        {"negative integer", BoxValue::integer(-1), "01 000000000000F0BF"},
        {"text", BoxValue::text("A1"), "04 02000000 4131"},
        {"empty text", BoxValue::text(""), "04 00000000"},
        {"utf-8 text", BoxValue::text("\xEC\xB9\xB4"), "04 03000000 ECB9B4"},
        {"integer list", BoxValue::integerList({97, 98}),
         "06 02000000 0000000000405840 0000000000805840"},
        {"map", BoxValue::map({{BoxValue::text("a"), BoxValue::integer(1)}}),
         "0B 01000000 04 01000000 61 01 000000000000F03F"},
        {"colour", BoxValue::record(ArgbColor{0xFF4CAF50}), "E8 000000EA95E9EF41"},
    };
    for (const ExactCase& test : cases) {
        const QByteArray bytes = encoded(test.value, folder.adapters());
        EXPECT_EQ(bytes.toHex(' '), hexBytes(test.hex).toHex(' ')) << test.name;
        // Read back, the value writes the same bytes again.
        EXPECT_EQ(encoded(decoded(bytes, folder.adapters()), folder.adapters()), bytes)
            << test.name;
    }
}

TEST(BoxValueCodec, ReadsBackWhatItWrote) {
    const BoxFolder folder;
    const std::int64_t keyId = (std::int64_t{1} << 40) + 7;
    const BoxValue value = BoxValue::map({
        {BoxValue::text("list"), BoxValue::integerList({keyId, -3})},
        {BoxValue::integer(2), BoxValue::record(ArgbColor{0x80FF0000})},
    });
    const BoxValue read = decoded(encoded(value, folder.adapters()), folder.adapters());
    const BoxValue::Map& entries = read.asMap();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].key.asText(), "list");
    EXPECT_EQ(entries[0].value.asIntegerList(), BoxValue::IntegerList({keyId, -3}));
    EXPECT_EQ(entries[1].key.asInteger(), 2);
    EXPECT_EQ(entries[1].value.asRecord<ArgbColor>(), 0x80FF0000U);
}

TEST(BoxValueCodec, IntegersAreTruncatedDoubles) {
    const BoxFolder folder;
    const struct {
        double stored;
        std::int64_t read;
    } cases[] = {{3.9, 3}, {-3.9, -3}, {0.0, 0}, {9007199254740992.0, 9007199254740992}};
    for (const auto& test : cases) {
        BoxWriter writer(folder.adapters());
        writer.writeByte(1);
        writer.writeDouble(test.stored);
        EXPECT_EQ(decoded(writer.bytes(), folder.adapters()).asInteger(), test.read) << test.stored;
    }
}

TEST(BoxValueCodec, ADoubleOutsideTheIntegersFailsClearly) {
    const BoxFolder folder;
    for (const double stored : {std::nan(""), 1e300, -1e300,
                                std::numeric_limits<double>::infinity(), 9223372036854775808.0}) {
        BoxWriter writer(folder.adapters());
        writer.writeByte(1);
        writer.writeDouble(stored);
        EXPECT_THROW(decoded(writer.bytes(), folder.adapters()), BoxFormatError) << stored;
    }
}

TEST(BoxValueCodec, AColourKeepsTheLow32BitsOfItsInteger) {
    const BoxFolder folder;
    BoxWriter writer(folder.adapters());
    writer.writeByte(232);
    writer.writeInteger(0x1'2A05'F200);
    EXPECT_EQ(decoded(writer.bytes(), folder.adapters()).asRecord<ArgbColor>(), 0x2A05F200U);
}

TEST(BoxValueCodec, EveryCutShortValueFailsWithNotEnoughBytes) {
    const BoxFolder folder;
    const QByteArray whole = encoded(BoxValue::map({
                                         {BoxValue::text("a"), BoxValue::integerList({1, 2})},
                                         {BoxValue::text("b"), BoxValue::record(ArgbColor{5})},
                                     }),
                                     folder.adapters());
    for (qsizetype length = 0; length < whole.size(); ++length) {
        BoxReader reader(QByteArrayView(whole).first(length), folder.adapters());
        try {
            reader.readValue();
            ADD_FAILURE() << "read a value from " << length << " bytes";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Not enough bytes available.");
        }
    }
}

// The counts come from the file: a false one must fail, not allocate.
TEST(BoxValueCodec, AFalseCountFailsWithoutReservingIt) {
    const BoxFolder folder;
    for (const char* hex : {"06 FFFFFFFF 0000000000000000", "0B FFFFFFFF 04 00000000 01"}) {
        const QByteArray bytes = hexBytes(hex);
        BoxReader reader(bytes, folder.adapters());
        EXPECT_THROW(reader.readValue(), std::out_of_range) << hex;
    }
}

TEST(BoxValueCodec, NestingIsBounded) {
    const BoxFolder folder;
    const QByteArray deepest = encoded(nestedMaps(BoxReader::maxNesting), folder.adapters());
    EXPECT_NO_THROW(decoded(deepest, folder.adapters()));
    const QByteArray tooDeep = encoded(nestedMaps(BoxReader::maxNesting + 1), folder.adapters());
    EXPECT_THROW(decoded(tooDeep, folder.adapters()), BoxFormatError);
}

TEST(BoxValueCodec, UnknownTypeBytesFailClearly) {
    const BoxFolder folder;
    const struct {
        const char* hex;
        const char* message;
    } cases[] = {
        {"00", "Unknown value type byte 0."},
        {"02 00", "Unknown value type byte 2."},
        {"21 04", "Unknown value type byte 33: no adapter is registered for type id 1."},
    };
    for (const auto& test : cases) {
        const QByteArray bytes = hexBytes(test.hex);
        BoxReader reader(bytes, folder.adapters());
        try {
            reader.readValue();
            ADD_FAILURE() << test.hex;
        } catch (const BoxFormatError& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
    }
}

TEST(BoxValueCodec, AccessorsOfAnotherKindFail) {
    const BoxValue text = BoxValue::text("x");
    EXPECT_THROW(text.asInteger(), BoxTypeError);
    EXPECT_THROW(text.asMap(), BoxTypeError);
    EXPECT_THROW(text.asRecord<ArgbColor>(), BoxTypeError);
    EXPECT_THROW(BoxValue::record(std::string("x")).asRecord<ArgbColor>(), BoxTypeError);
}

TEST(BoxValueCodec, ARecordWithoutAdapterCannotBeWritten) {
    const BoxFolder folder;
    BoxWriter writer(folder.adapters());
    EXPECT_THROW(writer.writeValue(BoxValue::record(std::string("x"))), std::logic_error);
}

}  // namespace
}  // namespace box_store
