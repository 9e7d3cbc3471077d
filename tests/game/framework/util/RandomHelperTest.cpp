// Weighted choice: which items can win, the returned list for out-of-range counts, the score rule
// (weight added to a common draw, not proportional odds) and the per-call secure seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/util/RandomHelper.h"

namespace {

struct Prize : RandomObject {
    int32_t No = 0;
};

Prize P(int32_t no, int32_t weight) {
    Prize p;
    p.No = no;
    p.Weight = weight;
    return p;
}

// Hands out the seeds 1, 2, 3, ... and counts how often it was asked.
class CountingSeeds : public engine::Random {
public:
    uint32_t CryptoSeed() override { return ++asked; }
    uint32_t asked = 0;
};

class RandomHelperTest : public ::testing::Test {
protected:
    RandomHelperTest() {
        auto seeds = std::make_unique<CountingSeeds>();
        seeds_ = seeds.get();
        engine_.SetRandom(std::move(seeds));
    }
    engine::Engine engine_;
    CountingSeeds* seeds_ = nullptr;
};

TEST_F(RandomHelperTest, OutOfRangeCountsGiveTheWholeListInItsOwnOrder) {
    std::vector<Prize> list{P(1, 5), P(2, 0), P(3, 3)};
    for (int32_t count : {0, -1, 3, 4, INT32_MIN}) {
        const std::vector<Prize*> result = RandomHelper::GetRandomList(list, count);
        ASSERT_EQ(result.size(), 3u) << count;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(result[i], &list[i]) << count;  // the very items
    }
    EXPECT_EQ(seeds_->asked, 0u);  // no draw was made
}

TEST_F(RandomHelperTest, WeightZeroNeverWins) {
    std::vector<Prize> list{P(1, 5), P(2, 0), P(3, 3)};
    for (int i = 0; i < 200; ++i) {
        const auto result = RandomHelper::GetRandomList(list, 2);
        ASSERT_EQ(result.size(), 2u);
        for (const Prize* p : result) ASSERT_NE(p->No, 2);
        ASSERT_NE(result[0], result[1]);
        const Prize* one = RandomHelper::GetRandomObject(list);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(one->No, 2);
    }
    EXPECT_EQ(seeds_->asked, 400u);  // one fresh seed per draw
}

TEST_F(RandomHelperTest, SingleAndEmptyAndAllZeroLists) {
    std::vector<Prize> one{P(7, 0)};
    EXPECT_EQ(RandomHelper::GetRandomObject(one), &one[0]);
    std::vector<Prize> none;
    EXPECT_EQ(RandomHelper::GetRandomObject(none), nullptr);
    std::vector<Prize> zeros{P(1, 0), P(2, 0)};
    EXPECT_EQ(RandomHelper::GetRandomObject(zeros), nullptr);
    EXPECT_TRUE(RandomHelper::GetRandomList(zeros, 1).empty());
}

TEST_F(RandomHelperTest, FewerScoredItemsThanAskedForGiveAShorterList) {
    std::vector<Prize> list{P(1, 0), P(2, 4), P(3, 0), P(4, 0)};
    const auto result = RandomHelper::GetRandomList(list, 3);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->No, 2);
}

// Weights 10 and 1 (sum 11): each draws r from 0..10, scoring 11 + r and 2 + r. The light item wins
// only when its draw is 10 above (1 case in 121) and ties when it is 9 above (2 cases); a proportional
// pick would choose it 1 time in 11.
TEST_F(RandomHelperTest, WeightIsAnAdvantageOverACommonDrawNotAProportion) {
    const int draws = 24200;
    auto lightWins = [&](std::vector<Prize>& list, int32_t lightNo) {
        int wins = 0;
        for (int i = 0; i < draws; ++i) wins += RandomHelper::GetRandomObject(list)->No == lightNo;
        return wins;
    };
    std::vector<Prize> heavyFirst{P(1, 10), P(2, 1)};
    std::vector<Prize> lightFirst{P(2, 1), P(1, 10)};
    const int winsAfter = lightWins(heavyFirst, 2);  // expected 200 (1/121)
    const int winsBefore = lightWins(lightFirst, 2); // expected 600 (3/121: ties keep list order)
    EXPECT_GT(winsAfter, 100);
    EXPECT_LT(winsAfter, 320);
    EXPECT_GT(winsBefore, 450);
    EXPECT_LT(winsBefore, 780);
}

TEST_F(RandomHelperTest, HighestScoreComesFirst) {
    // Draws run 0..1002: the big item's 1001 + r loses to a small item's 2 + r' only when r' - r > 999,
    // a few times in a million; the seeds are fixed, so this is no gamble.
    std::vector<Prize> list{P(1, 1), P(2, 1000), P(3, 1), P(4, 1)};
    for (int i = 0; i < 100; ++i) {
        const auto result = RandomHelper::GetRandomList(list, 3);
        ASSERT_EQ(result.size(), 3u);
        ASSERT_EQ(result[0]->No, 2);
    }
}

TEST_F(RandomHelperTest, TheSameSeedGivesTheSameDraw) {
    std::vector<Prize> list{P(1, 3), P(2, 3), P(3, 3), P(4, 3), P(5, 3)};
    std::vector<std::vector<int32_t>> first, second;
    for (int round = 0; round < 2; ++round) {
        seeds_->asked = 0;
        for (int i = 0; i < 20; ++i) {
            std::vector<int32_t> order;
            for (const Prize* p : RandomHelper::GetRandomList(list, 4)) order.push_back(p->No);
            (round == 0 ? first : second).push_back(order);
        }
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first.front(), first.back());  // different seeds do vary
}

TEST_F(RandomHelperTest, ListsOfPointersShareTheirRecords) {
    std::vector<std::shared_ptr<Prize>> all{std::make_shared<Prize>(P(1, 0)), std::make_shared<Prize>(P(2, 9))};
    std::vector<Prize*> current{all[0].get(), all[1].get()};
    EXPECT_EQ(RandomHelper::GetRandomObject(all), all[1].get());
    EXPECT_EQ(RandomHelper::GetRandomObject(current), all[1].get());
    const std::vector<Prize*> constList{all[1].get()};
    EXPECT_EQ(RandomHelper::GetRandomObject(constList), all[1].get());
    // A missing record counts as weight 0.
    std::vector<Prize*> withNull{nullptr, all[1].get(), nullptr};
    for (int i = 0; i < 20; ++i) ASSERT_EQ(RandomHelper::GetRandomObject(withNull), all[1].get());
}

TEST_F(RandomHelperTest, ANegativeSumOfWeightsIsLoggedAndDrawsNothing) {
    int errors = 0;
    const int id = engine::Log::AddListener([&](const std::string&, const std::string&, engine::LogType type) {
        errors += type == engine::LogType::Error;
    });
    std::vector<Prize> list{P(1, -5), P(2, 2)};
    EXPECT_EQ(RandomHelper::GetRandomObject(list), nullptr);
    engine::Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
}

TEST_F(RandomHelperTest, HugeWeightsDoNotWrap) {
    std::vector<Prize> list{P(1, INT32_MAX), P(2, INT32_MAX), P(3, 0)};
    for (int i = 0; i < 50; ++i) {
        const auto result = RandomHelper::GetRandomList(list, 2);
        ASSERT_EQ(result.size(), 2u);
        ASSERT_NE(result[0]->No, 3);
        ASSERT_NE(result[1]->No, 3);
    }
}

TEST(RandomHelperNoEngineTest, DrawsWithTheSystemSourceWhenNoEngineRuns) {
    std::vector<Prize> list{P(1, 1), P(2, 0), P(3, 1)};
    const Prize* pick = RandomHelper::GetRandomObject(list);
    ASSERT_NE(pick, nullptr);
    EXPECT_NE(pick->No, 2);
}

}  // namespace
