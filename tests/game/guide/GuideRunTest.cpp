// The guide manager, conditions and run over the real HUD: the open conditions, the order of the touch
// filter's rules, signals by step state, the timed and view styles, and the end of a guide.
#include <gtest/gtest.h>

#include "data/player/PlayerData.h"
#include "game/screens/main/HudFixture.h"
#include "guide/GC_UIShow.h"
#include "guide/GuideClickReceiver.h"
#include "guide/GuideCondition.h"
#include "guide/GuideManager.h"
#include "guide/StrongGuide.h"
#include "support/GuideRunner.h"

namespace {

// Runs guides built in code through the guide manager, over the real HUD. StepOf and GuideOf
// assemble the data and StartGuideNow starts the guide; signals or passing frames then move it on.
// The cases follow it by step index, state and working guide id, and by the completion recorded
// for the player. The manager is a shared instance, so SetUp clears its guides before each case.
class GuideRunTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        Guides().ClearAllGuide();  // the table's guides stay out of these cases
        Step(1);
    }
    static GuideManager& Guides() { return GuideManager::Instance(); }
    static GuideStepData StepOf(EGuideStyle style, std::string page = "UIAny") {
        GuideStepData step;
        step.GuidePage = std::move(page);
        step.GuideStyle = style;
        return step;
    }
    static GuideData GuideOf(std::vector<GuideStepData> steps, int32_t id = guidetest::kTestGuideId) {
        GuideData data;
        data.GuideID = id;
        data.StepData = std::move(steps);
        return data;
    }
    // Builds one condition and asks it once. The condition needs an owning guide, so a temporary
    // StrongGuide without steps is put on the manager's object and destroyed after the answer is
    // taken. A false result can also mean that no condition was created, whatever the negation.
    static bool Holds(EGuideTriggerCondition kind, const std::string& param, bool negated = false) {
        const GuideData owner = GuideOf({});
        StrongGuide* guide = Guides().GuideManagerObj()->AddComponent<StrongGuide>();
        guide->Init(&owner, {}, {});
        auto condition = GuideCondition::CreateGuideCondition({kind, param, negated}, guide, nullptr);
        const bool holds = condition && condition->IsConditionSatisfy();
        engine::Object::Destroy(guide);
        return holds;
    }
    UIMain* hud = nullptr;
};

TEST_F(GuideRunTest, OpenConditionsByKindParameterAndNegation) {
    // With three entries here, WAIT_EXAM_CNT holds for "3" and fails for "4".
    Player().Info()->GraduatesStudents = {1, 1, 1};
    struct Case {
        EGuideTriggerCondition kind;
        const char* param;
        bool negated;
        bool holds;
    };
    // A parameter that is no number is treated differently by kind: "x" fails COMPLETED_GUIDE but
    // holds for WAIT_EXAM_CNT. Negation also turns the answer for an empty view name, from false
    // to true.
    const Case cases[] = {
        {EGuideTriggerCondition::UI_SHOW, "", false, false},        {EGuideTriggerCondition::UI_SHOW, "", true, true},
        {EGuideTriggerCondition::UI_SHOW, "UIMain", false, true},   {EGuideTriggerCondition::UI_SHOW, "UISetting", false, false},
        {EGuideTriggerCondition::COMPLETED_GUIDE, "x", false, false}, {EGuideTriggerCondition::WAIT_EXAM_CNT, "x", false, true},
        {EGuideTriggerCondition::WAIT_EXAM_CNT, "3", false, true},  {EGuideTriggerCondition::WAIT_EXAM_CNT, "4", false, false},
        {EGuideTriggerCondition::WAIT_EXAM_CNT, "4", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.kind, c.param, c.negated), c.holds) << static_cast<int>(c.kind) << " " << c.param << " " << c.negated;
    // Creation can return null, so a caller has to check the pointer before asking the condition,
    // as Holds does.
    EXPECT_EQ(GuideCondition::CreateGuideCondition({EGuideTriggerCondition::COIN_GEQ, "1", false}, nullptr, nullptr), nullptr);

    Player().CompleteGuide(1);
    EXPECT_TRUE(Holds(EGuideTriggerCondition::COMPLETED_GUIDE, "1"));
    BaseUI* settings = UIManager::Instance().AddView("UISetting");
    ASSERT_NE(settings, nullptr);
    settings->Init();
    settings->Show();
    EXPECT_TRUE(Holds(EGuideTriggerCondition::UI_SHOW, "UISetting"));
    settings->Hide();
    EXPECT_FALSE(Holds(EGuideTriggerCondition::UI_SHOW, "UISetting")) << "hidden is not shown";
}

// Each rule shows only when the ones before it have nothing to say, so the limit is set to null
// before the solicit and waiting rules are tried.
TEST_F(GuideRunTest, TheTouchFilterAsksTheLimitThenTheSolicitingThenTheWaitingStep) {
    engine::SceneObject* boost = At(hud, "Bottom/BoostBtn");
    engine::SceneObject* other = At(hud, "Bottom/PassedCntBtn");
    Guides().SetLimitRaycastObj(boost);
    EXPECT_TRUE(Guides().IsCanTouch(other)) << "a stale limit is ignored while no guide runs";

    // The limit set before the start is still in place and now counts: the boost button passes and
    // the other is refused.
    ASSERT_NE(Guides().StartGuideNow(GuideOf({StepOf(EGuideStyle::Wait_Signal)})), nullptr);
    EXPECT_TRUE(Guides().IsCanTouch(boost));
    EXPECT_FALSE(Guides().IsCanTouch(other));
    Guides().SetLimitRaycastObj(nullptr);
    EXPECT_FALSE(Guides().IsCanTouch(boost)) << "a waiting step blocks every object";
    EXPECT_TRUE(Guides().IsWaitHandleNow());

    guidetest::AllowTouches();
    ASSERT_NE(Guides().StartGuideNow(GuideOf({StepOf(EGuideStyle::Solicit, "UIMain")})), nullptr);
    Step(1);
    Guides().SetLimitRaycastObj(nullptr);
    EXPECT_FALSE(Guides().IsCanTouch(other));
    // The same object was refused a line earlier, so the receiver alone makes the difference.
    other->AddComponent<GuideClickReceiver>();
    EXPECT_TRUE(Guides().IsCanTouch(other)) << "a walker given a receiver may be touched";
}

// Signals act inside the send call: the step index and state are checked right after it, with no
// frame between. The text must match the step's own signal, so "boost:2s" leaves a step that waits
// for "boost:3s" where it is.
TEST_F(GuideRunTest, AWaitingStepTakesItsSignalOnlyWhileRunningAndCompletesOnIt) {
    GuideStepData wait = StepOf(EGuideStyle::Wait_Signal);
    wait.CompleteSignal = "boost:3s";
    GuideStepData started = StepOf(EGuideStyle::Wait_Signal);
    // A step with a start signal stays Waiting until that arrives and only then is Showing; its
    // complete signal is a separate one, sent afterwards.
    started.Signal = "os_std_enter";
    started.CompleteSignal = "done";
    Guides().OnSendGuideSignal("boost:3s");  // no guide runs: the signal is lost
    StrongGuide* guide = Guides().StartGuideNow(GuideOf({wait, started}));
    ASSERT_NE(guide, nullptr);
    Step(2);
    EXPECT_EQ(guide->StepNum, 0) << "the earlier signal did not reach it";
    Guides().OnSendGuideSignal("boost:2s");
    EXPECT_EQ(guide->StepNum, 0);
    Guides().OnSendGuideSignal("boost:3s");
    EXPECT_EQ(guide->StepNum, 1);
    Step(2);
    EXPECT_EQ(guide->GuideState(), EGuideState::Waiting) << "step 2 waits for its start signal";
    Guides().OnSendGuideSignal("os_std_enter");
    EXPECT_EQ(guide->GuideState(), EGuideState::Showing);
    Guides().OnSendGuideSignal("done");
    EXPECT_TRUE(Player().IsGuideCompleted(guidetest::kTestGuideId));
    // Completion is recorded at once with the last signal; the working id and the guide list are
    // checked after one more frame.
    Step(1);
    EXPECT_EQ(Guides().WorkingGuideID(), 0);
    EXPECT_TRUE(Guides().mStrongGuideList.empty());
}

TEST_F(GuideRunTest, DelayAndViewStepsTakeTheirTimeAndOpenOrHideTheirViews) {
    GuideStepData delay = StepOf(EGuideStyle::Delay);
    delay.GuideParam = "1.5";
    GuideStepData show = StepOf(EGuideStyle::Show_UI);
    show.GuideParam = "UISetting,1";
    GuideStepData hide = StepOf(EGuideStyle::Hide_UI);
    hide.GuideParam = "UISetting,ignored";
    GuideStepData none = StepOf(EGuideStyle::None);
    StrongGuide* guide = Guides().StartGuideNow(GuideOf({delay, show, hide, none}));
    ASSERT_NE(guide, nullptr);
    // 1.4 s is short of the 1.5 s delay and the next 0.2 s passes it, at 1.6 s. The index is then
    // checked as at least 1, because the view step may already have moved on too.
    StepSeconds(1.4f);
    EXPECT_EQ(guide->StepNum, 0);
    StepSeconds(0.2f);
    EXPECT_GE(guide->StepNum, 1);
    // The wait stops in the first frame the view exists, so IsShow is read before the hide step
    // has taken effect.
    ASSERT_TRUE(StepUntil([&] { return UIManager::Instance().TryGetView("UISetting") != nullptr; }, 1.0f));
    EXPECT_TRUE(UIManager::Instance().TryGetView("UISetting")->IsShow());
    ASSERT_TRUE(StepUntil([] { return Guides().WorkingGuideID() == 0; }, 1.0f));
    // Hiding keeps the view registered, so it can still be looked up after the guide has ended.
    EXPECT_FALSE(UIManager::Instance().TryGetView("UISetting")->IsShow());
    EXPECT_TRUE(Player().IsGuideCompleted(guidetest::kTestGuideId));
}

// No frame is stepped here: the guide completes inside StartGuideNow, which still returns a
// non-null pointer. A non-null result therefore does not mean that the guide is still running.
TEST_F(GuideRunTest, AGuideOfOneEmptyStepEndsInTheFrameItStarts) {
    ASSERT_NE(Guides().StartGuideNow(GuideOf({StepOf(EGuideStyle::None)})), nullptr);
    EXPECT_EQ(Guides().WorkingGuideID(), 0);
    EXPECT_TRUE(Player().IsGuideCompleted(guidetest::kTestGuideId));
}

}  // namespace
