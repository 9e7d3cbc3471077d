// Insertion-ordered map: order survives assignment, erase and re-insertion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serial/OrderedMap.h"

using engine::OrderedMap;

namespace {
// Checks that the map iterates in order of first insertion and that lookups stay right after an
// erase; Keys gives the order as a list to compare.
std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}
}  // namespace

TEST(OrderedMap, KeepsInsertionOrderThroughUpdatesAndErase) {
    OrderedMap<std::string, int> map;
    map["c"] = 1;
    map["a"] = 2;
    map["b"] = 3;
    // Assigning to a present key changes the value but not its position.
    map.insert_or_assign("a", 20);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(*map.Get("a"), 20);

    EXPECT_EQ(map.erase("c"), 1u);
    EXPECT_EQ(map.erase("c"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b"}));
    // The index still finds what moved down.
    EXPECT_EQ(*map.Get("b"), 3);
    EXPECT_EQ(map.find("b")->second, 3);

    // An erased key has lost its old place and comes back at the end.
    map["c"] = 4;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(map.Get("missing"), nullptr);
    EXPECT_FALSE(map.contains("missing"));
    EXPECT_EQ(map.find("missing"), map.end());
}

TEST(OrderedMap, TryEmplaceKeepsTheFirstValue) {
    OrderedMap<int, std::string> map{{3, "x"}, {1, "y"}};
    // Key 3 is present, so "z" is dropped and the iterator points at the existing entry.
    auto [it, inserted] = map.try_emplace(3, "z");
    EXPECT_FALSE(inserted);
    EXPECT_EQ(it->second, "x");
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, 3);
    OrderedMap<int, std::string> same{{3, "x"}, {1, "y"}};
    OrderedMap<int, std::string> reordered{{1, "y"}, {3, "x"}};
    // Equality includes the order: the same pairs inserted differently are not equal.
    EXPECT_TRUE(map == same);
    EXPECT_FALSE(map == reordered);
}
