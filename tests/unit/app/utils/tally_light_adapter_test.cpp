#include "app/utils/tally_light_adapter.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/utils/device_state_adapter.h"
#include "platform/box_store/adapter_registry.h"
#include "platform/box_store/box_errors.h"
#include "platform/box_store/box_reader.h"
#include "platform/box_store/box_writer.h"
#include "platform/box_store/color_adapter.h"

namespace app {

using ordelle::DeviceState;
using ordelle::TallyLight;
namespace {

using box_store::BoxReader;
using box_store::BoxTypeError;
using box_store::BoxValue;
using box_store::BoxWriter;

// Light "A1", nickname "0", inactive, every other field at its default.
const char* const storedA1 =
    "20 07"
    "01 04 02000000 4131"
    "02 04 07000000 302E302E302E30"
    "03 01 00000000 0003B440"
    "04 04 01000000 30"
    "05 21 04"
    "06 E8 00006067FDFFEF41"
    "07 E8 000000EA95E9EF41";

// The pairs of that record one by one, to store them in other orders.
const char* const pairsOfA1[] = {
    "01 04 02000000 4131",
    "02 04 07000000 302E302E302E30",
    "03 01 00000000 0003B440",
    "04 04 01000000 30",
    "05 21 04",
    "06 E8 00006067FDFFEF41",
    "07 E8 000000EA95E9EF41",
};

QByteArray hexBytes(const std::string& hex) {
    return QByteArray::fromHex(QByteArray::fromStdString(hex));
}

std::string recordOfPairs(const std::vector<std::string>& pairs) {
    std::string hex = "20";
    hex += QByteArray(1, static_cast<char>(pairs.size())).toHex().toStdString();
    for (const std::string& pair : pairs) {
        hex += pair;
    }
    return hex;
}

class TallyLightAdapterTest : public ::testing::Test {
protected:
    TallyLightAdapterTest() {
        adapters.registerAdapter(std::make_unique<TallyLightAdapter>());
        adapters.registerAdapter(std::make_unique<DeviceStateAdapter>());
        adapters.registerAdapter(std::make_unique<box_store::ColorAdapter>());
    }

    QByteArray written(const TallyLight& light) const {
        BoxWriter writer(adapters);
        writer.writeValue(BoxValue::record(light));
        return writer.bytes();
    }

    TallyLight read(const QByteArray& bytes) const {
        BoxReader reader(bytes, adapters);
        TallyLight light = reader.readValue().asRecord<TallyLight>();
        EXPECT_EQ(reader.remaining(), 0);
        return light;
    }

    box_store::AdapterRegistry adapters;
    const TallyLight a1{{.id = "A1", .nickname = "0", .deviceState = DeviceState::inactive}};
};

TEST_F(TallyLightAdapterTest, StoresLightA1ByteForByte) {
    EXPECT_EQ(written(a1).toHex(' '), hexBytes(storedA1).toHex(' '));
    EXPECT_EQ(read(hexBytes(storedA1)), a1);
}

TEST_F(TallyLightAdapterTest, ReadsBackEveryField) {
    const TallyLight light({.id = "\xEC\xB9\xB4 7",
                            .ip = "10.1.2.3",
                            .port = -42,
                            .nickname = "Cam 7",
                            .deviceState = DeviceState::live,
                            .previewColor = 0x00000001,
                            .liveColor = 0xFFFFFFFF});
    EXPECT_EQ(read(written(light)), light);
}

TEST_F(TallyLightAdapterTest, ReadsPairsInAnyOrderAndSkipsUnknownIndices) {
    const std::vector<std::string> pairs(std::begin(pairsOfA1), std::end(pairsOfA1));
    const std::vector<std::string> reversed(pairs.rbegin(), pairs.rend());
    std::vector<std::string> withExtra = pairs;
    withExtra.insert(withExtra.begin() + 3, "09 04 03000000 787878");
    std::vector<std::string> withZero = pairs;
    withZero.push_back("00 01 000000000000F03F");
    for (const auto& variant : {reversed, withExtra, withZero}) {
        EXPECT_EQ(read(hexBytes(recordOfPairs(variant))), a1) << recordOfPairs(variant);
    }
}

TEST_F(TallyLightAdapterTest, ALaterPairWithTheSameIndexWins) {
    std::vector<std::string> pairs(std::begin(pairsOfA1), std::end(pairsOfA1));
    pairs.push_back("04 04 05000000 43616D2039");
    EXPECT_EQ(read(hexBytes(recordOfPairs(pairs))), a1.copyWith({.nickname = "Cam 9"}));
}

TEST_F(TallyLightAdapterTest, AMissingFieldIsATypeError) {
    for (std::size_t missing = 0; missing < std::size(pairsOfA1); ++missing) {
        std::vector<std::string> pairs(std::begin(pairsOfA1), std::end(pairsOfA1));
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(missing));
        EXPECT_THROW(read(hexBytes(recordOfPairs(pairs))), BoxTypeError) << "field " << missing + 1;
    }
}

TEST_F(TallyLightAdapterTest, AFieldOfAnotherKindIsATypeError) {
    const struct {
        std::size_t field;
        const char* pair;
    } cases[] = {
        {0, "01 01 000000000000F03F"},  // id as an integer
        {2, "03 04 01000000 31"},       // port as a text
        {4, "05 01 0000000000001040"},  // state as an integer
        {5, "06 01 00006067FDFFEF41"},  // colour as a plain integer
        {6, "07 21 04"},                // colour as a state
    };
    for (const auto& test : cases) {
        std::vector<std::string> pairs(std::begin(pairsOfA1), std::end(pairsOfA1));
        pairs[test.field] = test.pair;
        EXPECT_THROW(read(hexBytes(recordOfPairs(pairs))), BoxTypeError) << test.pair;
    }
}

TEST_F(TallyLightAdapterTest, ABodyCutShortIsARangeError) {
    const QByteArray whole = hexBytes(storedA1);
    for (qsizetype length = 1; length < whole.size(); ++length) {
        try {
            read(whole.first(length));
            ADD_FAILURE() << "read a light from " << length << " bytes";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Not enough bytes available.");
        }
    }
}

}  // namespace
}  // namespace app
