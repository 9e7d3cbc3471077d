// The achievement window on its real template, opened from the HUD's achievement button: the titles
// and the current level's tasks, a claim from a row with its reward dialog, and the newspaper that
// moves the window on to the next level.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "framework/util/GameUtils.h"
#include "framework/ui/UIManager.h"
#include "guide/AchTaskItem.h"
#include "guide/AchTitleItem.h"
#include "guide/UIAchievement.h"
#include "screens/main/UIRewardBounds.h"
#include "../screens/main/ToastProbe.h"
#include "TaskFixture.h"

namespace {

// A test opens the window by tapping the HUD, picks a row from the task list, taps it and then
// compares the player's record with what the window shows. A claim opens the reward dialog, which
// has to be closed before the next row is tapped. Moving to a new level happens in stages: the
// last claim advances the player at once, closing the dialog brings the newspaper, and only a tap
// on that switches the rows. Until then the window and the player stand on different levels.
class UIAchievementTest : public tasktest::TaskFixture {
protected:
    void SetUp() override {
        hud = OpenHud();
        ASSERT_NE(hud, nullptr) << Errors();
    }
    // A closed view can still be found by its type, so IsShow decides whether the tap worked. The
    // extra frame runs before a caller reads any rows.
    UIAchievement* OpenWindow() {
        Tap(hud, "Center/Achievement/AchBtn");
        auto* window = UIManager::Instance().TryGetView<UIAchievement>();
        Step(1);
        return window && window->IsShow() ? window : nullptr;
    }
    // Null when the list has no shown item at that index, so callers check before use.
    static AchTaskItem* Row(UIAchievement* window, int index) {
        engine::LoopItem* row = window->TaskList()->GetShownItem(index);
        return row ? row->sceneObject()->GetComponent<AchTaskItem>() : nullptr;
    }
    // Searches by task id because claimable tasks are sorted to the front, which makes a row's
    // position unreliable.
    static AchTaskItem* RowOf(UIAchievement* window, int32_t taskId) {
        for (int i = 0; i < window->TaskList()->itemCount(); ++i) {
            AchTaskItem* row = Row(window, i);
            if (row && row->Data() && row->Data()->TaskID == taskId) return row;
        }
        return nullptr;
    }
    // Makes every task of level 1 but the ornament one claimable from the player data's events.
    static void EarnLevelOne() {
        Player().AddGraduatesStudents(std::vector<int32_t>(20, 1));
        Player().ChangedCoin(engine::Decimal(10000), false, false);
        for (const char* car : {"1002", "1003", "1004"}) Player().GetNewCar(car, false);
    }
    void CloseRewardDialog() {
        auto* dialog = UIManager::Instance().TryGetView<UIRewardBounds>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsShow());
        // The tap waits until the dialog has finished growing, with 0.2 seconds to spare.
        StepSeconds(UIRewardBounds::kGrowSeconds + 0.2f);
        engine::Canvas::UpdateCanvases();
        // A fixed point on the screen rather than a button of the dialog; the tap is delivered in
        // the next frame.
        engine::PointerInput::Tap({375.0f, 200.0f});
        Step(2);
        ASSERT_FALSE(dialog->IsShow());
    }

    UIMain* hud = nullptr;
};

TEST_F(UIAchievementTest, TheButtonOpensTheWindowClearsTheLaunchBadgeAndShowsTheLevel) {
    Step(1);
    EXPECT_TRUE(Shows(hud, "Center/Achievement/RedDot"));
    UIAchievement* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Errors();
    EXPECT_FALSE(Player().ShowAchRed);
    // Opening the window clears only the flag; the badge on the HUD follows in the next frame.
    Step(1);
    EXPECT_FALSE(Shows(hud, "Center/Achievement/RedDot"));
    EXPECT_EQ(window->ShownLevel(), 1);
    EXPECT_EQ(window->TitleList()->itemCount(), 6);
    EXPECT_EQ(window->TaskList()->itemCount(), 4);
    AchTaskItem* first = Row(window, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponentByName<engine::Text>("TaskName")->text(), "累计结业20名学员");
    EXPECT_EQ(first->GetComponentByName<engine::Text>("ProgressText")->text(), "0/20");
    // The background of a task that cannot be claimed yet; a claimable row uses panel_renwudi1
    // instead.
    EXPECT_EQ(first->GetComponentByName<AtlasImage>("BG")->spriteName(), "panel_renwudi2");
    ASSERT_EQ(first->RewardIcons().size(), 1u);
    // Index 1 is the second title, which is still locked while level 1 is current.
    engine::LoopItem* title = window->TitleList()->GetShownItem(1);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->sceneObject()->FindPath("LockedGO")->activeSelf());
    // Removes an earlier toast, so the text read below can only come from this tap.
    toastprobe::Dismiss();
    TapObject(title->sceneObject()->FindPath("ItemBG"));
    EXPECT_EQ(toastprobe::Shown(), "请达成上一个成就");
}

TEST_F(UIAchievementTest, AClaimFromItsRowPaysOnceShowsTheRewardAndMarksTheRowFinished) {
    EarnLevelOne();
    UIAchievement* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Errors();
    AchTaskItem* row = RowOf(window, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponentByName<AtlasImage>("BG")->spriteName(), "panel_renwudi1");
    // The bar holds a fraction: 20 of 20 graduates gives 1.
    EXPECT_FLOAT_EQ(row->GetComponentByName<engine::Slider>("Progress")->value(), 1.0f);
    const int64_t coins = Coins();
    TapObject(row->sceneObject()->FindPath("BG"));
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_TRUE(row->Data()->IsFinish);
    EXPECT_TRUE(row->sceneObject()->FindPath("FinishGo")->activeSelf());
    // Closed first, so that the second tap meets the finished row and not the dialog.
    CloseRewardDialog();
    TapObject(row->sceneObject()->FindPath("BG"));  // a finished row claims nothing
    EXPECT_EQ(Coins(), coins + 1000);
    // The dialog object still exists from the first claim, so its visibility is tested and not its
    // presence.
    EXPECT_EQ(UIManager::Instance().TryGetView<UIRewardBounds>()->IsShow(), false);
}

TEST_F(UIAchievementTest, TheLastClaimOfALevelBringsTheNewspaperAndItsTapMovesOnToTheNextLevel) {
    EarnLevelOne();
    // The ornament task is completed through its count, because EarnLevelOne leaves it open and
    // the level needs all four.
    Tasks().GetAchievementTask(2)->Data()->CurrentCount = 8;
    Tasks().CheckTask(TaskType::Default, {});
    UIAchievement* window = OpenWindow();
    ASSERT_NE(window, nullptr) << Errors();
    for (int32_t id : {1, 2, 3}) {
        // The row is looked up afresh on each pass, since a claim can change the order of the
        // list.
        TapObject(RowOf(window, id)->sceneObject()->FindPath("BG"));
        CloseRewardDialog();
    }
    AchTaskItem* last = RowOf(window, 4);
    ASSERT_NE(last, nullptr);
    TapObject(last->sceneObject()->FindPath("BG"));
    // The player is already on level 2, while the window keeps the level just reached, 1, for the
    // newspaper it has yet to show.
    EXPECT_EQ(Player().GetPlayerCurrentAchID(), 2);
    EXPECT_EQ(window->ReachedLevel(), 1);
    EXPECT_FALSE(window->IsFinishAch);
    EXPECT_EQ(window->Newspaper(), nullptr);  // only once the reward dialog closes
    CloseRewardDialog();
    ASSERT_NE(window->Newspaper(), nullptr);
    EXPECT_EQ(GameUtils::GetComponentByName<AtlasImage>("bg/main/title", &window->Newspaper()->transform())->spriteName(),
              "title_text1");
    EXPECT_EQ(window->ShownLevel(), 1);  // the old level's rows stay until the notice is tapped
    StepSeconds(1.2f);
    // The level's ornament reward opened the batch-use panel over the window: the player closes it.
    if (BaseUI* batch = UIManager::Instance().TryGetView("UIBatchUse"); batch && batch->IsShow()) batch->Hide();
    // Claims and rewards may have left a toast, which would otherwise be mistaken for the one this
    // tap brings.
    toastprobe::Dismiss();
    TapIn(window, "GetTitleNotice");
    EXPECT_EQ(toastprobe::Shown(), "称号达成，切换下一组任务");
    EXPECT_FALSE(ShowsIn(window, "GetTitleNotice"));
    EXPECT_EQ(window->ShownLevel(), 2);
    Step(1);
    AchTaskItem* row = Row(window, 0);
    ASSERT_NE(row, nullptr);
    // The first row now belongs to level 2, so it must not carry over the finished state of level
    // 1.
    EXPECT_EQ(row->Data()->IsFinish, false);
}

TEST_F(UIAchievementTest, TheRowBackgroundAndTheTitleOpenTheWindowToo) {
    for (const char* path : {"Center/Achievement/BG", "Center/Achievement/TitleBG"}) {
        SCOPED_TRACE(path);
        // Set again on each pass, because the previous opening cleared it and the check below
        // would pass without the tap doing anything.
        Player().ShowAchRed = true;
        Tap(hud, path);
        auto* window = UIManager::Instance().TryGetView<UIAchievement>();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsShow());
        EXPECT_FALSE(Player().ShowAchRed);
        // Closes the window so that the second path has to open it from hidden.
        TapIn(window, "CloseButton");
        EXPECT_FALSE(window->IsShow());
    }
}

}  // namespace
