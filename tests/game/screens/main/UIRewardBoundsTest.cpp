// The reward list dialog over the running school: one cell per reward in list order, the growth during
// which taps are ignored, the close callback that runs once, and the rewards left to their callers.
#include <string>
#include <vector>

#include "data/player/PropNode.h"
#include "HudFixture.h"
#include "screens/main/UIRewardBounds.h"

namespace {

// Drives the reward dialog through its static show functions and reads the result back from its
// rows, its mask state and a counting callback. The HUD is opened first, and the dialog is looked
// up anew for each check. Rows change within the show call, while the growth needs stepped frames,
// so a test must step past kGrowSeconds before a tap on the mask can close the dialog. The last
// test covers the conversion of integer lists and needs no screen.
PropNode Prop(int32_t id, int64_t count) { return PropNode{EAssetsType::PROP, id, count, 0, ""}; }

class UIRewardBoundsTest : public hudtest::HudFixture {
protected:
    void SetUp() override { ASSERT_NE(OpenHud(), nullptr); }
    static UIRewardBounds* Dialog() { return UIManager::Instance().TryGetView<UIRewardBounds>(); }
    // The sprites of the shown rows, in order.
    static std::vector<std::string> ShownSprites() {
        std::vector<std::string> sprites;
        // Null and inactive rows are skipped, so rows kept from a longer earlier list do not count
        // as shown.
        for (const auto& row : Dialog()->PropItems())
            if (row && row->sceneObject()->activeInHierarchy()) sprites.push_back(row->Icon()->spriteName());
        return sprites;
    }
    // A tap on the dark mask, away from the dialog's body.
    void TapMask() {
        // A point near the screen's corner; the frame stepped after it lets the tap be handled.
        engine::PointerInput::Tap({8.0f, 8.0f});
        Step(1);
    }
};

TEST_F(UIRewardBoundsTest, RowsFollowEachListInOrderAndANewListDoesNotReplayTheGrowth) {
    // The sprite depends on the kind of reward: props go by their ID, the car 1002 gives car_1002,
    // and the ornament goes by its text id, desk_3 giving the sprite desk.
    UIRewardBounds::ShowRewards(std::vector<PropNode>{
        Prop(1, 100), Prop(2, 20), Prop(3, 3), PropNode{EAssetsType::CAR, 1002, 1, 0, ""},
        PropNode{EAssetsType::ORNAMENT, 0, 1, 0, "desk_3"}});
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsShow());
    EXPECT_EQ(ShownSprites(),
              (std::vector<std::string>{"icon_renminbi", "icon_zhimingdu", "icon_cailiao", "car_1002", "desk"}));
    EXPECT_EQ(Dialog()->PropItems().at(0)->CountText()->text(), "100");
    StepSeconds(UIRewardBounds::kGrowSeconds + 0.2f);
    ASSERT_TRUE(Dialog()->IsCanClickMask());

    // Two rewards follow five, so three rows must disappear, and the order is that of the list,
    // not of the IDs.
    UIRewardBounds::ShowRewards(std::vector<PropNode>{Prop(2, 5), Prop(1, 7)});
    EXPECT_EQ(ShownSprites(), (std::vector<std::string>{"icon_zhimingdu", "icon_renminbi"}));
    // No frame has passed since the new list, so a growth begun again would show here as a blocked
    // mask or a scale below 1.
    EXPECT_TRUE(Dialog()->IsCanClickMask());
    EXPECT_FLOAT_EQ(Dialog()->sceneObject()->FindPath("BG")->transform().localScale().x, 1.0f);

    // An empty list clears the rows but leaves the dialog open.
    UIRewardBounds::ShowRewards(std::vector<PropNode>{});
    EXPECT_TRUE(ShownSprites().empty());
    EXPECT_TRUE(Dialog()->IsShow());
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIRewardBoundsTest, TapsDuringTheGrowthAreIgnoredAndTheCloseRunsItsCallbackOnce) {
    int closes = 0;
    // The canvas object owns the callback, as it stays in place when the dialog closes.
    engine::SceneObject* owner = UIManager::Instance().Canvas2D()->sceneObject();
    UIRewardBounds::ShowRewards(std::vector<PropNode>{Prop(1, 50)},
                                engine::Action::FromLambda([&closes] { ++closes; }, owner));
    // One frame into the growth, the tap must neither close the dialog nor run the callback.
    Step(1);
    TapMask();
    EXPECT_TRUE(Dialog()->IsShow());
    EXPECT_EQ(closes, 0);

    StepSeconds(UIRewardBounds::kGrowSeconds);
    TapMask();
    EXPECT_FALSE(Dialog()->IsShow());
    EXPECT_EQ(closes, 1);
    // Closing empties the row list, while the hidden dialog itself can still be found.
    EXPECT_TRUE(Dialog()->PropItems().empty());

    // The callback belonged to that close only.
    UIRewardBounds::ShowReward(Prop(2, 1));
    StepSeconds(UIRewardBounds::kGrowSeconds + 0.1f);
    TapMask();
    EXPECT_FALSE(Dialog()->IsShow());
    EXPECT_EQ(closes, 1);
}

// A second show before the closing replaces the rewards but not the waiting callback, so the first
// caller still hears of the close, once.
TEST_F(UIRewardBoundsTest, ALaterShowWithoutCallbackKeepsThePendingOne) {
    int closes = 0;
    engine::SceneObject* owner = UIManager::Instance().Canvas2D()->sceneObject();
    UIRewardBounds::ShowRewards(std::vector<PropNode>{Prop(1, 1)},
                                engine::Action::FromLambda([&closes] { ++closes; }, owner));
    UIRewardBounds::ShowRewards(std::vector<PropNode>{Prop(2, 2)});
    StepSeconds(UIRewardBounds::kGrowSeconds + 0.1f);
    TapMask();
    EXPECT_EQ(closes, 1);
}

TEST_F(UIRewardBoundsTest, TheDialogShowsTheRewardsButLeavesThePlayersBalancesAlone) {
    // A copy of the balance, so the later comparison is with the value before the show.
    const auto coins = Player().Info()->Coin;
    UIRewardBounds::ShowRewards(std::vector<PropNode>{Prop(1, 1000), Prop(2, 50)});
    StepSeconds(UIRewardBounds::kGrowSeconds + 0.1f);
    TapMask();
    EXPECT_EQ(Player().Info()->Coin, coins);
}

TEST(UIRewardBoundsBuild, IntegerListsBecomeRewardsAndOrnamentsFollow) {
    // A list reads as kind, ID, count, where kind 1 is a prop, 2 staff and 3 a car. The lists
    // beginning with 4 and 7 give no reward, which leaves three, and the two ornaments make five.
    const std::vector<PropNode> rewards =
        UIRewardBounds::BuildRewards({{1, 1, 300}, {4, 9, 1}, {3, 1004}, {2, 1, 1}, {7}}, {"lamp_2", "desk_1"});
    ASSERT_EQ(rewards.size(), 5u);
    EXPECT_EQ(rewards[0].AssetsType, EAssetsType::PROP);
    EXPECT_EQ(rewards[0].Count, 300);
    EXPECT_EQ(rewards[1].AssetsType, EAssetsType::CAR);
    EXPECT_EQ(rewards[1].ID, 1004);
    // The list {3, 1004} has no third number, so its count is 0 and the reward is still kept.
    EXPECT_EQ(rewards[1].Count, 0);
    EXPECT_EQ(rewards[2].AssetsType, EAssetsType::STAFF);
    EXPECT_EQ(rewards[3].AssetsType, EAssetsType::ORNAMENT);
    EXPECT_EQ(rewards[3].OrnamentId, "lamp_2");
    EXPECT_EQ(rewards[4].OrnamentId, "desk_1");
}

}  // namespace
