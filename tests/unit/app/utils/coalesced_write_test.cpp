#include "app/utils/coalesced_write.h"

#include <chrono>

#include <gtest/gtest.h>

#include "tests/support/manual_clock.h"

namespace app {
namespace {

using std::chrono::milliseconds;

class CoalescedWriteTest : public ::testing::Test {
protected:
    testing_support::ManualClock clock;
    int writes = 0;
};

TEST_F(CoalescedWriteTest, WithoutAnIntervalEveryChangeIsWrittenAtOnce) {
    CoalescedWrite write(milliseconds(0), clock, [this] { ++writes; });
    for (int change = 1; change <= 3; ++change) {
        write.request();
        EXPECT_EQ(writes, change);
    }
    write.flush();
    EXPECT_EQ(writes, 3);
}

// The first change after a quiet stretch goes at once; the ones within the interval after it
// wait and are written together, once.
TEST_F(CoalescedWriteTest, ChangesWithinTheIntervalWaitAndAreWrittenOnce) {
    CoalescedWrite write(milliseconds(500), clock, [this] { ++writes; });
    write.request();
    EXPECT_EQ(writes, 1);
    clock.advance(milliseconds(100));
    write.request();
    write.request();
    EXPECT_EQ(writes, 1);
    write.flush();
    EXPECT_EQ(writes, 2);
    write.flush();
    EXPECT_EQ(writes, 2);
}

TEST_F(CoalescedWriteTest, AChangeAfterAQuietIntervalIsWrittenAtOnce) {
    CoalescedWrite write(milliseconds(500), clock, [this] { ++writes; });
    write.request();
    clock.advance(milliseconds(500));
    write.request();
    EXPECT_EQ(writes, 2);
    write.flush();
    EXPECT_EQ(writes, 2);
}

}  // namespace
}  // namespace app
