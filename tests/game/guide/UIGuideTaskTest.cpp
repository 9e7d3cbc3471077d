// The guide-task dialog on its real template, opened from the HUD's guide-task button: it shows the
// current task, its go button opens the screen of the task and its get button claims it once.
#include <gtest/gtest.h>

#include "data/config/ConfigManager.h"
#include "framework/ui/UIManager.h"
#include "guide/UIGuideTask.h"
#include "screens/manage/PropItem.h"
#include "TaskFixture.h"

namespace {

// Each test starts from an open HUD with system 3 unlocked and taps the HUD's own button to open
// the dialog, so the route from button to view is tested too. Tests then read labels by their path
// in the template and act by tapping buttons. Task state lives in the guide record and moves from
// 1001 to 1002 only when the reward is claimed, so tests that need task 1002 first fill and claim
// task 1001.
class UIGuideTaskTest : public tasktest::TaskFixture {
protected:
    void SetUp() override {
        hud = OpenHud();
        ASSERT_NE(hud, nullptr) << Errors();
        Unlock(3);
        // The unlock is announced as an event and given one frame, so listeners have run before a
        // test taps GuideTaskBtn.
        Broadcast(PEvent::SystemUnlocked, {int32_t{3}});
        Step(1);
    }
    UIGuideTask* OpenPanel() {
        Tap(hud, "Bottom/Right/GuideTaskBtn");
        auto* panel = UIManager::Instance().TryGetView<UIGuideTask>();
        // A view that exists may still be hidden, so both checks are needed; a tap that opens
        // nothing gives nullptr, which the tests assert on.
        return panel && panel->IsShow() ? panel : nullptr;
    }
    // The reward row of `index`, once the list has laid its rows out.
    PropItem* RewardRow(UIGuideTask* panel, int index) {
        Step(1);
        auto* list = panel->sceneObject()->FindPath("BG/Reward/ItemScroll")->GetComponent<engine::LoopListView>();
        // A row that is not shown gives nullptr here rather than a crash on its scene object.
        engine::LoopItem* row = list->GetShownItem(index);
        return row ? row->sceneObject()->GetComponent<PropItem>() : nullptr;
    }

    UIMain* hud = nullptr;
};

TEST_F(UIGuideTaskTest, TheFirstTaskShowsItsTitleConditionProgressAndReward) {
    UIGuideTask* panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_EQ(TextIn(panel, "BG/Des/TitleText"), "任务1: 装点训练场");
    // The ornament name is read from the table, so renaming it there does not break the test; only
    // the verb is fixed text.
    EXPECT_EQ(TextIn(panel, "BG/Des/Condition1/Text"), "购买" + ConfigManager::Instance().GetOrnamentCfg(std::string("trafficecone_1"))->OrnamentName);
    EXPECT_EQ(TextIn(panel, "BG/Des/Condition2/Text"), "任务进度（0/1）");
    EXPECT_TRUE(ShowsIn(panel, "BG/GotoBtn"));
    EXPECT_FALSE(ShowsIn(panel, "BG/GetBtn"));
    EXPECT_EQ(panel->RewardCount(), 1);
    PropItem* coins = RewardRow(panel, 0);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Icon()->spriteName(), "icon_renminbi");
    EXPECT_EQ(coins->CountText()->text(), "300");
    EXPECT_EQ(panel->Finger(), nullptr);  // 1001 asks for no finger
    ASSERT_NE(panel->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(panel->BlackMaskImage()->color().a, UIGuideTask::kMaskAlpha);
    TapIn(panel, "BG/CloseBtn");
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(UIGuideTaskTest, TheGetButtonPaysOnceAndTheNextTaskShowsWithItsFinger) {
    // Owning the ornament fills task 1001 before the dialog opens, which is why the get button
    // replaces the go button and progress reads 1/1.
    Player().UnlockOrUpgradeOrnament("trafficecone", 1, true, false);
    UIGuideTask* panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_FALSE(ShowsIn(panel, "BG/GotoBtn"));
    EXPECT_EQ(TextIn(panel, "BG/Des/Condition2/Text"), "任务进度（1/1）");
    // Read after the ornament is granted, so the difference checked below is the 300 coin reward
    // alone.
    const int64_t coins = Coins();
    TapIn(panel, "BG/GetBtn");
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(GuideRecord().TaskID, 1002);

    panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextIn(panel, "BG/Des/TitleText"), "任务2: 招募教练");
    EXPECT_EQ(TextIn(panel, "BG/Des/Condition1/Text"), "招募李教练");
    EXPECT_FALSE(ShowsIn(panel, "BG/GetBtn"));
    EXPECT_EQ(panel->RewardCount(), 2);
    PropItem* popularity = RewardRow(panel, 1);
    ASSERT_NE(popularity, nullptr);
    EXPECT_EQ(popularity->Icon()->spriteName(), "icon_zhimingdu");
    ASSERT_NE(panel->Finger(), nullptr);
    EXPECT_TRUE(panel->Finger()->sceneObject()->activeInHierarchy());
    TapIn(panel, "BG/CloseBtn");
    // Closing must also drop the finger; a non-null pointer here would mean it outlived the
    // dialog.
    EXPECT_EQ(panel->Finger(), nullptr);

    // The relaunch shows that both the payment and the step to 1002 were saved, so the reward is
    // neither lost nor paid again.
    SaveAndRelaunch();
    Boot();
    EXPECT_EQ(GuideRecord().TaskID, 1002);
    EXPECT_EQ(Coins(), coins + 300);
}

TEST_F(UIGuideTaskTest, TheGoButtonOpensTheTasksScreenWithItsMakeUpFlagAndHides) {
    Player().UnlockOrUpgradeOrnament("trafficecone", 1, true, false);
    UIGuideTask* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    TapIn(panel, "BG/GetBtn");
    panel = OpenPanel();  // 1002: the staff pop-up, make-up allowed
    ASSERT_NE(panel, nullptr);
    // Cleared first, so that a true value after the tap can only come from the go button.
    Guide().IsShowMakeUp = false;
    errors_.clear();
    TapIn(panel, "BG/GotoBtn");
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(Guide().IsShowMakeUp);
    // Joined at merge: the staff pop-up comes with the staff screens; until then the view manager
    // reports its template missing and nothing else happens.
    if (!UIManager::Instance().TryGetView("UIStaffMsg")) {
        EXPECT_EQ(MissingViewRequests("UIStaffMsg"), 1);
    }
}

TEST_F(UIGuideTaskTest, AConditionIsFilledByItsTypeAndOneWithoutPlaceholderShowsUnchanged) {
    GuideTaskCfg cfg;
    cfg.ID = 1010;
    cfg.TaskType = 19;
    cfg.TaskParameter = 3;
    cfg.TaskDes = "赢得小游戏";
    EXPECT_EQ(UIGuideTask::ConditionText(cfg), "赢得小游戏");
    cfg.TaskDes = "赢得{0}次小游戏";
    EXPECT_EQ(UIGuideTask::ConditionText(cfg), "赢得3次小游戏");
    // The task type decides what fills {0}: type 19 puts in TaskParameter, here 3, type 7 puts in
    // the car's brand and model, and type 26 gives an empty text even though TaskDes is still set.
    cfg.TaskType = 26;
    EXPECT_EQ(UIGuideTask::ConditionText(cfg), "");
    cfg.TaskType = 7;
    cfg.CarID = 1003;
    cfg.TaskDes = "购买{0}";
    const CarCfg* car = ConfigManager::Instance().GetCarCfg(1003);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(UIGuideTask::ConditionText(cfg), "购买" + car->Brand + car->Model);
}

}  // namespace
