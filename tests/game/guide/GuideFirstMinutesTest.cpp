// A new player's first minutes under the tutorial, driven by taps: the first guide opens on the main
// screen, each of its overlay steps lifts its target, only that target takes a tap, the tap moves the
// guide on, and the finished guide is saved; a relaunch in the middle of a guide starts it again from
// its first step; a step whose target is missing is logged and does not hold the player.
#include "GuideFixture.h"

#include "data/player/PlayerData.h"
#include "screens/main/UIMain.h"
#include "support/GuideRunner.h"

namespace guidetest {
namespace {

constexpr float kSetOutWait = 90.0f;  // a student arrives, pays, studies and boards within this

class GuideFirstMinutesTest : public GuideFixture {
protected:
    static bool Completed(int32_t id) { return PlayerData::Instance().IsGuideCompleted(id); }
    static engine::Transform* PickUpButton(int32_t no) { return Hud()->GetPickUpItem(no); }
    static engine::Transform* HudChild(const char* path) {
        engine::SceneObject* obj = Hud()->sceneObject()->FindPath(path);
        return obj ? &obj->transform() : nullptr;
    }
    // Guide 1 from its start to its first overlay step, the pick-up on drop point 1.
    void ReachFirstPickUp() {
        ASSERT_TRUE(StepUntil([] { return Guides().WorkingGuideID() == 1; }, 2.0f)) << Errors();
        AwaitStep(1, 2, 30.0f);  // through the host's opening lines
    }
    std::vector<int32_t> SavedGuides() const {
        std::vector<int32_t> ids;
        const auto record = SavedRecord();
        if (record.contains("CompletedGuideList") && record["CompletedGuideList"].is_array())
            for (const auto& id : record["CompletedGuideList"]) ids.push_back(id.get<int32_t>());
        return ids;
    }
};

TEST_F(GuideFirstMinutesTest, TheFirstGuideLeadsThroughItsTargetsAndIsSavedWhenDone) {
    EnterAsNewPlayer();
    EXPECT_TRUE(UIMain::IS_SHOWED_CALENDAR) << "a tutorial run skips the opening sign";
    ReachFirstPickUp();

    // Step 3: the pick-up button of drop point 1, dimmed around, with its hint.
    engine::Transform* pickUp1 = PickUpButton(1);
    ExpectHighlighted(pickUp1);
    EXPECT_TRUE(Overlay()->MaskImage()->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(Overlay()->MaskImage()->color().a, 0.6f);
    EXPECT_TRUE(Overlay()->HighlightMask()->sceneObject()->activeSelf());
    EXPECT_EQ(Overlay()->HintText()->text(), "学员交的学费掉在这里啦，点击拾取金币");

    // Anything else is held back: a tap on another HUD button lands on the overlay's blocker, which
    // obeys the touch filter too, so nothing happens (not even its toast) and the step stays.
    toastprobe::Dismiss();
    const int64_t coins = PlayerData::Instance().Info()->Coin.ToInt64();
    TapAt(HudChild("Bottom/BoostBtn"));
    TapAt(HudChild("Bottom/Left/SchoolManagerBtn"));
    EXPECT_EQ(toastprobe::Shown(), "");
    EXPECT_TRUE(ShowsStep(1, 2));
    EXPECT_EQ(Guide::CoveredUI(), Overlay()) << "no panel opened behind the overlay";
    EXPECT_EQ(PlayerData::Instance().Info()->Coin.ToInt64(), coins);

    // The tap on the target moves on; the target goes back as it was.
    TapAt(pickUp1);
    ExpectReleased(pickUp1);
    EXPECT_FALSE(ShowsStep(1, 2));

    // Step 4 waits for the set-out bubble, then fingers it.
    AwaitStep(1, 3, kSetOutWait);
    engine::Transform* setOut = HudChild("AboveCenter/SetOutPop");
    ExpectHighlighted(setOut);
    EXPECT_FALSE(Overlay()->HighlightMask()->sceneObject()->activeSelf()) << "a finger step has no hole";
    EXPECT_TRUE(Overlay()->FingerStyle()->sceneObject()->activeSelf());
    // The bubble sits by the car near the right edge; its hint is kept inside the screen.
    const engine::RectTransform* hint = Overlay()->TextStyle()->rectTransform();
    const float halfScreen = Overlay()->TextStyle()->parent()->rectTransform()->rect().width * 0.5f;
    EXPECT_LE(std::abs(hint->localPosition().x) + hint->rect().width * 0.5f, halfScreen);
    EXPECT_EQ(Overlay()->HintText()->text(), "教练和学员都上车了，点击让教练车出发");
    TapAt(setOut);

    // Step 5: the pick-up on drop point 2.
    AwaitStep(1, 4, 5.0f);
    engine::Transform* pickUp2 = PickUpButton(2);
    ExpectHighlighted(pickUp2);
    TapAt(pickUp2);

    // The last step (a dialog) completes the guide; guide 2 follows on its completion.
    ASSERT_TRUE(StepThroughDialogsUntil([] { return Completed(1) && Guides().WorkingGuideID() != 1; }, 30.0f))
        << Errors();
    EXPECT_TRUE(PlayerData::Instance().IsSystemUnlocked(3, false)) << "guide 1 unlocks the guide tasks";
    ASSERT_TRUE(StepUntil([] { return Guides().WorkingGuideID() == 2; }, 2.0f));
    AwaitStep(2, 1, 30.0f);  // through its host dialog
    ExpectHighlighted(HudChild("Bottom/Right/GuideTaskBtn"));

    engine_->NotifyQuit();
    const auto saved = SavedGuides();
    EXPECT_NE(std::find(saved.begin(), saved.end(), 1), saved.end()) << SavedRecord().dump();
    EXPECT_EQ(std::find(saved.begin(), saved.end(), 2), saved.end()) << "guide 2 is not done yet";
    EXPECT_EQ(UnexpectedErrors(), "");
}

// Guide 2 leads from the guide-task button through the task's go button to the traffic cone's pop-up,
// where the player buys the cone: each step waits for its own tap, also when the next step's page comes
// up in the same frame as the tap that ends the step before.
TEST_F(GuideFirstMinutesTest, TheSecondGuideBuysTheTrafficConeOnItsOwnTap) {
    EnterAsNewPlayer();
    ReachFirstPickUp();
    TapAt(PickUpButton(1));
    AwaitStep(1, 3, kSetOutWait);
    TapAt(HudChild("AboveCenter/SetOutPop"));
    AwaitStep(1, 4, 5.0f);
    TapAt(PickUpButton(2));
    ASSERT_TRUE(StepThroughDialogsUntil([] { return Guides().WorkingGuideID() == 2; }, 40.0f)) << Errors();
    AwaitStep(2, 1, 30.0f);
    TapAt(HudChild("Bottom/Right/GuideTaskBtn"));
    AwaitStep(2, 2, 5.0f);
    BaseUI* task = Views().TryGetView("UIGuideTask");
    ASSERT_NE(task, nullptr);
    const engine::Decimal coins = PlayerData::Instance().Info()->Coin;
    TapAt(&task->sceneObject()->FindPath("BG/GotoBtn")->transform());
    AwaitStep(2, 3, 5.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(ShowsStep(2, 3)) << "the buy step waits for its tap";
    EXPECT_EQ(Overlay()->HintText()->text(), "点击购买锥桶");
    EXPECT_EQ(PlayerData::Instance().Info()->Coin, coins) << "nothing is bought before the buy tap";
    BaseUI* item = Views().TryGetView("UIItemMsg");
    ASSERT_NE(item, nullptr);
    TapAt(&item->sceneObject()->FindPath("BG/Button")->transform());
    AwaitStep(2, 4, 5.0f);
    EXPECT_LT(PlayerData::Instance().Info()->Coin, coins) << "the cone is paid for";
    EXPECT_EQ(Overlay()->HintText()->text(), "买好了，点击使用");
}

TEST_F(GuideFirstMinutesTest, ARelaunchInTheMiddleOfAGuideStartsItAgainFromItsFirstStep) {
    EnterAsNewPlayer();
    ReachFirstPickUp();
    TapAt(PickUpButton(1));
    AwaitStep(1, 3, kSetOutWait);
    engine_->NotifyQuit();  // the run ends during step 4 of guide 1, saving the rest of the record
    EXPECT_FALSE(Completed(1));

    Relaunch();
    Boot();
    TapScreen();  // the comic was seen: the title goes straight to the school
    EnterAsReturningPlayer();
    EXPECT_FALSE(Completed(1));
    ASSERT_TRUE(StepUntil([] { return Guides().WorkingGuideID() == 1; }, 2.0f));
    EXPECT_LE(RunningStep(), 1) << "no step index is saved";
    AwaitStep(1, 2, 30.0f);
    ExpectHighlighted(PickUpButton(1));
}

TEST_F(GuideFirstMinutesTest, AGuideLeftAfterItsCompletingStepIsNotLoadedAgain) {
    EnterAsNewPlayer();
    ReachFirstPickUp();
    // Guide 1 is recorded as done once its completing step is left; a later guide takes over.
    PlayerData::Instance().CompleteGuide(1);
    engine_->NotifyQuit();
    Relaunch();
    Boot();
    TapScreen();
    EnterAsReturningPlayer();
    ASSERT_TRUE(StepUntil([] { return Guides().WorkingGuideID() != 0; }, 2.0f));
    EXPECT_EQ(Guides().WorkingGuideID(), 2);
    for (const auto& ref : Guides().mStrongGuideList) EXPECT_NE(ref->GuideID, 1);
}

// A step whose target is not on the screen: logged with its path, guide id and step, recorded as done,
// and the overlay lets go at once, so the player is not held behind its blocker.
TEST_F(GuideFirstMinutesTest, AStepWhoseTargetIsMissingIsLoggedAndDoesNotHoldThePlayer) {
    EnterAsNewPlayer();
    ASSERT_TRUE(StepUntil([] { return Guides().WorkingGuideID() == 1; }, 2.0f));
    Guides().ClearAllGuide();
    // The cleared guide's opening lines are still on screen: the player taps them away.
    ASSERT_TRUE(StepThroughDialogsUntil([] { auto* d = Views().TryGetView<UIDialog>(); return !d || !d->IsShow(); }, 30.0f));

    GuideData broken;
    broken.GuideID = 6;  // a real guide id, so that its completion is recorded
    GuideStepData missing;
    missing.GuidePage = "UIMain";
    missing.GuideStyle = EGuideStyle::Finger;
    missing.HighlightArea = "Bottom/NoSuchButton";
    missing.MaskShow = 0.6f;
    GuideStepData after = missing;
    after.GuideStyle = EGuideStyle::Delay;
    after.GuideParam = "0.5";
    broken.StepData = {missing, after};
    ASSERT_NE(Guides().StartGuideNow(broken), nullptr);
    Step(1);

    EXPECT_NE(Errors().find("[Guide]Cann't find HighlightTrans:Bottom/NoSuchButton guide id:6 step:GuideStep"),
              std::string::npos)
        << Errors();
    EXPECT_TRUE(Completed(6));
    EXPECT_FALSE(Overlay() && Overlay()->IsShow()) << "no blocker over the main screen";
    EXPECT_EQ(Guides().LimitRaycastObj(), nullptr);
    EXPECT_TRUE(Guides().IsCanTouch(HudChild("Bottom/BoostBtn")->sceneObject()));
    ASSERT_TRUE(StepUntil([] { return Guides().WorkingGuideID() == 0; }, 2.0f)) << "the guide goes on to its end";
}

}  // namespace
}  // namespace guidetest
