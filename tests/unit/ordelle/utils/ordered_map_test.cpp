#include "ordelle/utils/ordered_map.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ordelle {
namespace {

using Map = OrderedMap<std::string, int>;

std::vector<std::pair<std::string, int>> entriesOf(const Map& map) {
    return {map.begin(), map.end()};
}

TEST(OrderedMap, KeepsTheOrderInWhichKeysCame) {
    Map map;
    map.insertOrAssign("c", 1);
    map.insertOrAssign("a", 2);
    map.insertOrAssign("b", 3);
    EXPECT_EQ(entriesOf(map),
              (std::vector<std::pair<std::string, int>>{{"c", 1}, {"a", 2}, {"b", 3}}));
}

TEST(OrderedMap, ReplacingAValueKeepsItsPlace) {
    Map map{{"c", 1}, {"a", 2}, {"b", 3}};
    map.insertOrAssign("a", 20);
    EXPECT_EQ(entriesOf(map),
              (std::vector<std::pair<std::string, int>>{{"c", 1}, {"a", 20}, {"b", 3}}));
    EXPECT_EQ(map.size(), 3U);
}

TEST(OrderedMap, FindsByKey) {
    const Map map{{"a", 1}};
    EXPECT_EQ(*map.find("a"), 1);
    EXPECT_EQ(map.find("b"), nullptr);
    EXPECT_TRUE(map.contains("a"));
    EXPECT_EQ(map.at("a"), 1);
    EXPECT_THROW(map.at("b"), std::out_of_range);
}

// Keys equal without being identical (as key sets are) keep the first key.
TEST(OrderedMap, AnEqualKeyKeepsTheFirstKeyAndTakesTheNewValue) {
    struct Caseless {
        std::string text;
        bool operator==(const Caseless& other) const {
            return std::equal(text.begin(), text.end(), other.text.begin(), other.text.end(),
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
        }
    };
    OrderedMap<Caseless, int> map;
    map.insertOrAssign({"Cam"}, 1);
    map.insertOrAssign({"CAM"}, 2);
    ASSERT_EQ(map.size(), 1U);
    EXPECT_EQ(map.begin()->first.text, "Cam");
    EXPECT_EQ(map.begin()->second, 2);
}

TEST(OrderedMap, ErasingAKeyKeepsTheOthersInOrder) {
    Map map{{"c", 1}, {"a", 2}, {"b", 3}};
    EXPECT_TRUE(map.erase("a"));
    EXPECT_FALSE(map.erase("a"));
    EXPECT_EQ(entriesOf(map), (std::vector<std::pair<std::string, int>>{{"c", 1}, {"b", 3}}));
}

TEST(OrderedMap, EqualWithTheSameEntriesInTheSameOrder) {
    EXPECT_EQ((Map{{"a", 1}, {"b", 2}}), (Map{{"a", 1}, {"b", 2}}));
    EXPECT_NE((Map{{"a", 1}, {"b", 2}}), (Map{{"b", 2}, {"a", 1}}));
    EXPECT_NE((Map{{"a", 1}}), (Map{{"a", 2}}));
}

}  // namespace
}  // namespace ordelle
