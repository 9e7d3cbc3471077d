// Small math helpers: vectors from lists, corner paths, nearest limit, list containment, fade gradient.
#include <gtest/gtest.h>

#include <vector>

#include "framework/util/GameUtils.h"

namespace {

// These tests check small helpers that work on plain values, with no engine or shared state:
// building vectors from lists, finding corner points between two positions, snapping to a limit,
// testing containment and making a fade gradient. Results are mostly compared exactly, because the
// inputs pass through unchanged or are simple sums.
TEST(GameUtilsMathTest, ListToVectorFillsMissingEntriesWithZero) {
    EXPECT_EQ(GameUtils::List2Vector3(std::vector<float>{1.5f, 2.0f, 3.0f, 9.0f}), glm::vec3(1.5f, 2.0f, 3.0f));
    EXPECT_EQ(GameUtils::List2Vector3(std::vector<float>{1.5f}), glm::vec3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(GameUtils::List2Vector3(std::vector<int32_t>{4, -5}), glm::vec3(4.0f, -5.0f, 0.0f));
    EXPECT_EQ(GameUtils::List2Vector3(std::vector<int32_t>{}), glm::vec3(0.0f));
}

TEST(GameUtilsMathTest, CornerPaths) {
    const glm::vec3 start(0.0f, 1.0f, 0.0f);
    const glm::vec3 target(5.0f, 2.0f, 3.0f);
    // ZX goes along z first: the corner takes the target's z and keeps x and y from the start. XZ
    // takes the target's x first. The height changes with the last point.
    EXPECT_EQ(GameUtils::CalPathZX(start, target), (std::vector<glm::vec3>{{0, 1, 3}, target}));
    EXPECT_EQ(GameUtils::CalPathXZ(start, target), (std::vector<glm::vec3>{{5, 1, 0}, target}));
    EXPECT_TRUE(GameUtils::CalPathZX(start, start).empty());
    EXPECT_TRUE(GameUtils::CalPathXZ(start, start).empty());
    // Only one axis differs (by more than 0.01).
    EXPECT_EQ(GameUtils::CalPathZX(start, {0.005f, 1, 4}), (std::vector<glm::vec3>{{0, 1, 4}}));
    EXPECT_EQ(GameUtils::CalPathXZ(start, {0.005f, 1, 4}), (std::vector<glm::vec3>{{0.005f, 1, 4}}));
    EXPECT_EQ(GameUtils::CalPathZX(start, {2, 1, 0}), (std::vector<glm::vec3>{{2, 1, 0}}));
}

TEST(GameUtilsMathTest, NearNumPicksTheNearerLimit) {
    struct Case {
        float num, l1, l2, expected;
    };
    // 6 lies 4 from 10 and 6 from 0, so it becomes 10; the tie at 5 goes to the first limit. With
    // limits reversed or equal, the number comes back unchanged.
    for (const Case& c : {Case{5, 0, 10, 0}, Case{6, 0, 10, 10}, Case{4, 0, 10, 0}, Case{5, 10, 0, 5},
                          Case{5, 3, 3, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}}) {
        EXPECT_EQ(GameUtils::GetNearNum(c.num, c.l1, c.l2), c.expected) << c.num << " " << c.l1 << " " << c.l2;
    }
}

// Containment ignores how often a value occurs: {1, 2} contains {2, 2}. An empty second list is
// contained in any list.
TEST(GameUtilsMathTest, ContainsAll) {
    EXPECT_TRUE(GameUtils::IsConstainsAllForInt({1, 2, 3}, {3, 1}));
    EXPECT_TRUE(GameUtils::IsConstainsAllForInt({1, 2, 3}, {}));
    EXPECT_TRUE(GameUtils::IsConstainsAllForInt({1, 2}, {2, 2}));
    EXPECT_FALSE(GameUtils::IsConstainsAllForInt({1, 2, 3}, {4}));
    EXPECT_FALSE(GameUtils::IsConstainsAllForInt({}, {1}));
}

TEST(GameUtilsMathTest, CustomerGradientFadesInOneColour) {
    // The alpha of 0.3 must have no effect: the gradient keeps red, green and blue and runs its
    // own alpha from 0 to 1, so 0.5 is expected halfway.
    const engine::Color c{0.2f, 0.4f, 0.6f, 0.3f};
    const engine::Gradient g = GameUtils::GetCustomerGradient(c);
    const engine::Color start = g.Evaluate(0.0f);
    const engine::Color middle = g.Evaluate(0.5f);
    const engine::Color end = g.Evaluate(1.0f);
    EXPECT_EQ(start, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_FLOAT_EQ(middle.a, 0.5f);
    EXPECT_FLOAT_EQ(middle.g, 0.4f);
    EXPECT_EQ(end, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

}  // namespace
