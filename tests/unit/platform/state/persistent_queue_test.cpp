#include "platform/state/persistent_queue.h"

#include <vector>

#include <gtest/gtest.h>

namespace state {
namespace {

using Queue = PersistentQueue<int>;

std::vector<int> contents(const Queue& queue) {
    return std::vector<int>(queue.begin(), queue.end());
}

TEST(PersistentQueue, EveryValueKeepsItsOwnContents) {
    const Queue empty;
    const Queue one = empty.pushedBack(1);
    const Queue two = one.pushedBack(2);
    const Queue three = two.pushedBack(3);
    const Queue tail = three.poppedFront();
    // Branching from an older value must not disturb the newer ones.
    const Queue branch = one.pushedBack(9);

    EXPECT_EQ(contents(empty), std::vector<int>{});
    EXPECT_EQ(contents(one), std::vector<int>{1});
    EXPECT_EQ(contents(two), (std::vector<int>{1, 2}));
    EXPECT_EQ(contents(three), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(contents(tail), (std::vector<int>{2, 3}));
    EXPECT_EQ(contents(branch), (std::vector<int>{1, 9}));
    EXPECT_EQ(tail.front(), 2);
    EXPECT_EQ(tail.back(), 3);
    EXPECT_EQ(toString(three), "[1, 2, 3]");
}

TEST(PersistentQueue, EqualityIsByContents) {
    const Queue a = Queue().pushedBack(1).pushedBack(2);
    const Queue b = Queue().pushedBack(0).pushedBack(1).pushedBack(2).poppedFront();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, a.pushedBack(3));
    EXPECT_NE(a, Queue().pushedBack(1).pushedBack(3));
    EXPECT_EQ(Queue().pushedBack(1).poppedFront(), Queue());
}

// A queue that is drained as fast as it fills, for a long time, keeps its
// contents right and lets the drained elements go.
TEST(PersistentQueue, LongRunsOfAppendsAndRemovalsStayCorrect) {
    Queue queue;
    std::vector<Queue> snapshots;
    int next = 0;
    int expectedFront = 0;
    for (int round = 0; round < 10000; ++round) {
        queue = queue.pushedBack(next).pushedBack(next + 1);
        next += 2;
        queue = queue.poppedFront();
        ++expectedFront;
        if (round % 1000 == 0) {
            snapshots.push_back(queue);
        }
    }
    EXPECT_EQ(queue.size(), 10000U);
    EXPECT_EQ(queue.front(), expectedFront);
    EXPECT_EQ(queue.back(), next - 1);
    for (std::size_t index = 0; index < snapshots.size(); ++index) {
        const int round = static_cast<int>(index) * 1000;
        EXPECT_EQ(snapshots[index].size(), static_cast<std::size_t>(round + 1));
        EXPECT_EQ(snapshots[index].front(), round + 1);
        EXPECT_EQ(snapshots[index].back(), 2 * round + 1);
    }
}

TEST(PersistentQueue, WalkingAValueWhileTheNewestGrowsIsSafe) {
    Queue queue = Queue().pushedBack(1).pushedBack(2);
    const Queue walked = queue;
    std::vector<int> seen;
    for (int value : walked) {
        seen.push_back(value);
        for (int more = 0; more < 100; ++more) {
            queue = queue.pushedBack(more);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.size(), 202U);
}

}  // namespace
}  // namespace state
