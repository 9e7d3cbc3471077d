// Unlock conditions: the test against the player's state, the unmet parts in their order, and the
// three wordings with the warning for an id the table lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "support/LogCapture.h"

using configtest::FakePlayer;
using configtest::TableFixture;

namespace {

// Checks unlock conditions against a fake player whose state each test changes between calls.
// SetUp builds the tables and then hands Config() a pointer to the player, so a change to the
// player shows in the next query without another setup. The same condition is asked in several
// ways: whether it is met, which parts are unmet, and how it is worded. The answers do not always
// agree, since some parts block without being listed or worded.
class UnlockConditionTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        tables["Ornament"] = R"([
            {"ID": "desk_2", "RootName": "desk", "Level": 2, "OrnamentName": "清新前台"},
            {"ID": "house_3", "RootName": "house", "Level": 3, "OrnamentName": "新教学楼"}])";
        tables["Prop"] = R"([{"ID": 3, "Name": "建材"}, {"ID": 4, "Name": "零件"}])";
        // The lists in a row are paired by position: condition 3 asks for 5 of prop 3 and 2 of
        // prop 4. Condition 9 has an ornament type without a level on purpose.
        tables["UnlockCondition"] = R"([
            {"ID": 1},
            {"ID": 2, "NeedPopularity": 1000, "StoreLevel": 3},
            {"ID": 3, "PropId": [3, 4], "PropCount": [5, 2]},
            {"ID": 4, "OrnamentType": ["desk", "desk", "house"], "OrnamentLevel": [2, 2, 3]},
            {"ID": 5, "NeedBuyCar": 1003},
            {"ID": 6, "OrnamentType": ["house"], "OrnamentLevel": [3], "NeedPopularity": 80},
            {"ID": 7, "OrnamentType": ["desk"], "OrnamentLevel": [2]},
            {"ID": 8, "StoreLevel": 2, "PropId": [3], "PropCount": [1]},
            {"ID": 9, "PropId": [2], "PropCount": [50], "OrnamentType": ["house"]}])";
        Config().Create();
        Config().SetConditionPlayerState(&player);
    }
    // Drops the texts and keeps only the kinds of the unmet parts, in the order in which they are
    // reported.
    std::vector<ConditionEnum> Kinds(int32_t id) {
        std::vector<ConditionEnum> kinds;
        for (const auto& [kind, texts] : Config().GetUnReachConditions(id)) kinds.push_back(kind);
        return kinds;
    }
    FakePlayer player;
};

}  // namespace

TEST_F(UnlockConditionTest, ConditionWithoutPartsIsAlwaysMet) {
    testsupport::LogCapture log;
    EXPECT_TRUE(Config().IsReachCondition(1));
    EXPECT_TRUE(Config().GetUnReachConditions(1).empty());
    EXPECT_EQ(Config().GetUnReachConditionString(1), "");
    EXPECT_EQ(Config().GetConditionString(1), "");
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(UnlockConditionTest, StoreLevelIsNamedBeforePopularity) {
    // One short of the 1000 that condition 2 needs, so popularity is unmet along with the store
    // level.
    player.popularity = 999;
    EXPECT_FALSE(Config().IsReachCondition(2));
    EXPECT_EQ(Kinds(2), (std::vector<ConditionEnum>{ConditionEnum::StoreLevel, ConditionEnum::Popularity}));
    // Only the first unmet part is worded, although two are unmet.
    EXPECT_EQ(Config().GetUnReachConditionString(2), "需要门店达到3级");
    // Words the condition itself, whatever the player has reached, and so differs from the text
    // for the unmet part above.
    EXPECT_EQ(Config().GetConditionString(2), "门店等级达到3");
    // Holds the unmet parts found by the query for condition 2.
    EXPECT_EQ(Config().UnReachConditions().size(), 2u);

    player.storeLevel = 3;
    EXPECT_EQ(Config().GetUnReachConditionString(2), "需要知名度达到1000");
    // Reaching the number exactly is enough.
    player.popularity = 1000;
    EXPECT_TRUE(Config().IsReachCondition(2));
    EXPECT_EQ(Config().GetUnReachConditionString(2), "");
}

TEST_F(UnlockConditionTest, ShortPropsAreListedInConditionOrder) {
    // Both props are one short: 4 of 5 and 1 of 2.
    player.props = {{3, 4}, {4, 1}};
    EXPECT_FALSE(Config().IsReachCondition(3));
    const auto parts = Config().GetUnReachConditions(3);
    ASSERT_NE(parts.Get(ConditionEnum::Prop), nullptr);
    EXPECT_EQ(*parts.Get(ConditionEnum::Prop), (std::vector<std::string>{"建材", "零件"}));
    EXPECT_EQ(Config().GetUnReachConditionString(3), "建材不足");
    EXPECT_EQ(Config().GetConditionString(3), "");  // props are shown as a cost, not worded

    // Prop 3 is now covered, so the text moves on to the next prop that is short.
    player.props = {{3, 5}, {4, 1}};
    EXPECT_EQ(Config().GetUnReachConditionString(3), "零件不足");
    player.props = {{3, 5}, {4, 2}};
    EXPECT_TRUE(Config().IsReachCondition(3));
}

TEST_F(UnlockConditionTest, RepeatedOrnamentPartIsListedOnce) {
    const auto parts = Config().GetUnReachConditions(4);
    ASSERT_NE(parts.Get(ConditionEnum::Ornament), nullptr);
    // The entries are type and level joined by a plus sign, not names, and the doubled desk part
    // appears once. The sentence below uses the ornament's name from the Ornament table instead.
    EXPECT_EQ(*parts.Get(ConditionEnum::Ornament), (std::vector<std::string>{"desk+2", "house+3"}));
    EXPECT_EQ(Config().GetUnReachConditionString(4), "需要解锁清新前台");
    player.ornaments = {{"desk", 2}};
    // One ornament of two is not enough; all the parts must be met together.
    EXPECT_FALSE(Config().IsReachCondition(4));
    EXPECT_EQ(Config().GetUnReachConditionString(4), "需要解锁新教学楼");
    player.ornaments = {{"desk", 2}, {"house", 3}};
    EXPECT_TRUE(Config().IsReachCondition(4));
}

TEST_F(UnlockConditionTest, CarPartBlocksButIsNeverWorded) {
    EXPECT_FALSE(Config().IsReachCondition(5));
    // An empty list does not prove that the condition is met. Only IsReachCondition shows that the
    // car is still missing.
    EXPECT_TRUE(Config().GetUnReachConditions(5).empty());
    EXPECT_EQ(Config().GetUnReachConditionString(5), "");
    // The player's cars are kept as text, while the table gives the car as the number 1003.
    player.cars = {"1003"};
    EXPECT_TRUE(Config().IsReachCondition(5));
}

TEST_F(UnlockConditionTest, WordingTakesTheLastOfOrnamentPopularityAndStoreLevel) {
    // Condition 6 also asks for an ornament, but the popularity text replaces the ornament text.
    EXPECT_EQ(Config().GetConditionString(6), "知名度达到80");
    // This wording shows the raw ornament type, not its name, and ends in two spaces that belong
    // to the expected text.
    EXPECT_EQ(Config().GetConditionString(7), "desk达到2级  ");
    EXPECT_EQ(Config().GetConditionString(8), "");  // a store level, but also a prop
}

TEST_F(UnlockConditionTest, AbsentIdWarnsOnlyForTheTestAndTheWording) {
    testsupport::LogCapture log;
    EXPECT_FALSE(Config().IsReachCondition(404));
    EXPECT_EQ(Config().GetConditionString(404), "");
    EXPECT_TRUE(Config().GetUnReachConditions(404).empty());
    EXPECT_EQ(Config().GetUnReachConditionString(404), "");
    // Four queries give two warnings: the two for unmet parts stay silent about an absent id.
    EXPECT_EQ(log.warnings, (std::vector<std::string>{"数据未找到 ID：404", "数据未找到 ID：404"}));
}

TEST_F(UnlockConditionTest, PartWithoutItsPartnerEntryAsksNothing) {
    player.props = {{2, 49}};
    // 49 of 50 props, so the prop part alone keeps the condition unmet.
    EXPECT_FALSE(Config().IsReachCondition(9));  // the prop part still counts
    player.props = {{2, 50}};
    EXPECT_TRUE(Config().IsReachCondition(9));  // "house" has no level entry
    EXPECT_TRUE(Config().GetUnReachConditions(9).empty());
}

TEST_F(UnlockConditionTest, UnknownPropIsNamedByItsId) {
    tables.clear();
    // SetUp has already built the tables, so they are disposed of before the new text is set. The
    // player is then set again on the instance used from here on.
    Config().Dispose();
    tables["UnlockCondition"] = R"([{"ID": 1, "PropId": [77], "PropCount": [1]}])";
    ConfigManager::Instance().SetConditionPlayerState(&player);
    // No Prop table is supplied now, so there is no name for 77 and the number takes its place.
    EXPECT_EQ(ConfigManager::Instance().GetUnReachConditionString(1), "77不足");
}

// Uses no fixture and sets no player, so it also has to install the loader itself.
TEST(UnlockConditionWithoutPlayerTest, APlayerWithNothingMeetsOnlyEmptyConditions) {
    DataManager::CustomLoader = [](const std::string& name) {
        return name == "UnlockCondition"
                   ? std::string(R"([{"ID": 1}, {"ID": 2, "PropId": [3], "PropCount": [0]},
            {"ID": 3, "StoreLevel": 1}])")
                   : std::string();
    };
    EXPECT_TRUE(ConfigManager::Instance().IsReachCondition(1));
    // Asks for 0 of prop 3, which having none already satisfies.
    EXPECT_TRUE(ConfigManager::Instance().IsReachCondition(2));
    EXPECT_FALSE(ConfigManager::Instance().IsReachCondition(3));
    // The loader is static, so it would otherwise stay in place for later tests of the same
    // process.
    DataManager::CustomLoader = nullptr;
}
