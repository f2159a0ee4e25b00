#include "platform/box_store/frame.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/box_store/color_adapter.h"
#include "tests/unit/platform/box_store/box_folder.h"

namespace box_store {
namespace {

using test_support::BoxFolder;
using test_support::frameAround;
using test_support::hexBytes;

// The default live colour under "live_color".
const char* const liveColorFrameHex =
    "1D000000 010A 6C6976655F636F6C6F72 E8000000EA95E9EF41 FA3CC317";

std::vector<Frame> framesOf(const QByteArray& bytes, const AdapterRegistry& adapters,
                            qsizetype* intactLength = nullptr) {
    std::vector<Frame> frames;
    const qsizetype length =
        readFrames(bytes, adapters, [&frames](Frame frame) { frames.push_back(std::move(frame)); });
    if (intactLength != nullptr) {
        *intactLength = length;
    }
    return frames;
}

TEST(Frame, TheLiveColourFrameIsTwentyNineExactBytes) {
    const BoxFolder folder;
    const QByteArray frame = folder.frame("live_color", BoxValue::record(ArgbColor{0xFF4CAF50}));
    EXPECT_EQ(frame.size(), 29);
    EXPECT_EQ(frame.toHex(' '), hexBytes(liveColorFrameHex).toHex(' '));
}

TEST(Frame, ReadsTheLiveColourFrameBack) {
    const BoxFolder folder;
    qsizetype intactLength = 0;
    const std::vector<Frame> frames =
        framesOf(hexBytes(liveColorFrameHex), folder.adapters(), &intactLength);
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].key, BoxKey(std::string("live_color")));
    ASSERT_TRUE(frames[0].value.has_value());
    EXPECT_EQ(frames[0].value->asRecord<ArgbColor>(), 0xFF4CAF50U);
    EXPECT_EQ(intactLength, 29);
}

// Frames that the program never writes but a box file may hold.
TEST(Frame, ReadsIntegerKeysAndDeletions) {
    const BoxFolder folder;
    // Integer key 7 set to 1, then text key "k" without a value.
    const QByteArray bytes = frameAround(hexBytes("00 07000000 01 000000000000F03F")) +
                             frameAround(hexBytes("01 01 6B"));
    const std::vector<Frame> frames = framesOf(bytes, folder.adapters());
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].key, BoxKey(std::uint32_t{7}));
    EXPECT_EQ(frames[0].value->asInteger(), 1);
    EXPECT_EQ(frames[1].key, BoxKey(std::string("k")));
    EXPECT_FALSE(frames[1].value.has_value());
}

TEST(Frame, KeysLongerThanAByteAllowAreRefused) {
    const BoxFolder folder;
    EXPECT_NO_THROW(folder.frame(std::string(255, 'k'), BoxValue::integer(1)));
    EXPECT_THROW(folder.frame(std::string(256, 'k'), BoxValue::integer(1)), std::length_error);
}

}  // namespace
}  // namespace box_store
