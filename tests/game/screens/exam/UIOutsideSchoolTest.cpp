// The outside school on its real templates and tables, with the random draws scripted: walkers come on
// time and at most so many at once, a tapped success takes a leaflet and sends his student to the
// reception, a refusal uses none and says his line, the refills (free, then for an advertisement), the
// close, and the tutorial's soliciting step fingering a walker and completed by the tap on him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ExamFixture.h"
#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "game/screens/main/ToastProbe.h"
#include "guide/Guide.h"
#include "guide/GuideManager.h"
#include "guide/GuideStep.h"
#include "screens/exam/OutsideStudent.h"
#include "screens/exam/UIOutsideSchool.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Student.h"

namespace {

constexpr float kLowY = -300.0f;
constexpr float kHighY = -100.0f;

class UIOutsideSchoolTest : public examtest::ExamFixture {
protected:
    // The school past the tutorial (but for the guides in `pending`), the HUD open, the outside school
    // unlocked; the engine's random service scripted.
    void BootSchool(std::initializer_list<int32_t> pending = {}, bool scriptedHost = false) {
        if (scriptedHost) AttachHost();
        LoadFirstScene();
        ASSERT_TRUE(
            StepUntil([] { return PlayerData::HasInstance() && PlayerData::Instance().Info(); }, 5.0f));
        guidetest::SkipTutorial();
        auto& done = *Player().Info()->CompletedGuideList;
        for (int32_t id : pending) std::erase(done, id);
        if (BaseUI* title = UIManager::Instance().TryGetView("UIStartUp")) title->DestroySelf();
        GameCtrl::Instance().EnterGame();
        Step(1);
        hud_ = UIManager::Instance().TryGetView<UIMain>();
        ASSERT_NE(hud_, nullptr);
        Unlock(1);
        ScriptRandom();
    }
    // One walker's draws, in the order the panel makes them: success or not (0..100), his side (-1 the
    // left end), his start and goal heights, his speed, then the time to the next walker.
    void ScriptWalker(int32_t successDraw, int32_t side, float speed, float y = -200.0f,
                      float nextIn = 1.0f) {
        random_->Script(0, 101, {successDraw});
        random_->Script(-1, 1, {side});
        random_->Script(kLowY, kHighY, {y, y});
        const std::vector<float> range = GameConst::OUTSIDESTUDENT_SPEED();
        random_->Script(range[0], range[1], {speed});
        random_->Script(0.5f, 1.0f, {nextIn});
    }
    UIOutsideSchool* OpenOutside() {
        TapHud("Bottom/PropagandaBtn");
        auto* panel = UIManager::Instance().TryGetView<UIOutsideSchool>();
        return panel && panel->IsShow() ? panel : nullptr;
    }
    void TapHud(std::string_view path) {
        engine::SceneObject* obj = hud_->sceneObject()->FindPath(path);
        ASSERT_TRUE(obj && obj->activeInHierarchy()) << path;
        TapObject(obj);
    }
    // The first walker, as soon as he is born, then walked `seconds` on.
    OutsideStudent* FirstWalker(const UIOutsideSchool* panel, float seconds) {
        if (!StepUntil([&] { return !Walkers(panel).empty(); }, 2.0f)) return nullptr;
        OutsideStudent* walker = Walkers(panel)[0];
        StepSeconds(seconds);
        return walker;
    }
    static bool OnStreet(const UIOutsideSchool* panel, const OutsideStudent* walker) {
        const std::vector<OutsideStudent*> all = Walkers(panel);
        return std::find(all.begin(), all.end(), walker) != all.end();
    }
    static std::vector<OutsideStudent*> Walkers(const UIOutsideSchool* panel) {
        std::vector<OutsideStudent*> all;
        for (const auto& ref : panel->CuttentStudents())
            if (ref) all.push_back(ref.Get());
        return all;
    }
    static bool ChildShows(const OutsideStudent* walker, std::string_view path) {
        engine::SceneObject* obj = walker->sceneObject()->FindPath(path);
        return obj && obj->activeInHierarchy();
    }
    static std::set<int32_t> ActiveStudentIds() {
        std::set<int32_t> ids;
        for (const auto& s : GameCtrl::Instance().SCHCenter()->ActiveStudentList())
            if (s) ids.insert(s->GetInstanceID());
        return ids;
    }
    static int32_t Leaflets() { return Player().Info()->OwnLeaflets; }

    UIMain* hud_ = nullptr;
};

TEST_F(UIOutsideSchoolTest, WalkersComeOnTimeAndNoMoreThanTheStreetHolds) {
    BootSchool();
    const int32_t most = GameConst::OUTSIDESTUDENT_MAXCOUNT();
    for (int i = 0; i < most + 1; ++i) ScriptWalker(100, i % 2 == 0 ? -1 : 0, 90.0f, -200.0f, 0.5f);
    UIOutsideSchool* panel = OpenOutside();
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_EQ(GameCtrl::Instance().CurrentBGM(), "bgm_outside");
    EXPECT_EQ(TextAt(panel, "BG/Bottom/FlyersBG/FlyerCountBg/Text"), "10/10");
    EXPECT_FALSE(Shows(panel, "BG/Bottom/FlyersBG/Recover")) << "full: no recovery countdown";
    EXPECT_TRUE(Walkers(panel).empty());
    StepSeconds(0.7f);
    EXPECT_TRUE(Walkers(panel).empty()) << "the first walker comes 0.8 s after the panel is made";
    StepSeconds(0.2f);
    ASSERT_EQ(Walkers(panel).size(), 1u);
    OutsideStudent* first = Walkers(panel)[0];
    EXPECT_NEAR(first->transform().localPosition().x, panel->LimitPosX()[1], 20.0f) << "born at the left end";
    EXPECT_FLOAT_EQ(first->TargetPos().x, panel->LimitPosX()[0]);
    EXPECT_FLOAT_EQ(first->MoveSpeed(), 90.0f);
    EXPECT_GT(panel->LimitPosX()[0], 375.0f) << "the ends lie off the visible street";
    EXPECT_FALSE(ChildShows(first, "Flyer"));
    EXPECT_FALSE(ChildShows(first, "Dialog"));
    EXPECT_FALSE(ChildShows(first, "Expression"));
    const float x0 = first->transform().localPosition().x;
    StepSeconds(1.0f);
    EXPECT_NEAR(first->transform().localPosition().x - x0, 90.0f, 4.0f) << "walks at his speed";
    // Every 0.5 s another until the street holds its most.
    StepSeconds(0.5f * static_cast<float>(most));
    EXPECT_EQ(static_cast<int32_t>(Walkers(panel).size()), most);
    StepSeconds(2.0f);
    EXPECT_EQ(static_cast<int32_t>(Walkers(panel).size()), most);
    // The lowest is drawn last (in front).
    engine::SceneObject* street = panel->sceneObject()->FindPath("BG/Students");
    float lastY = 1e9f;
    for (size_t i = 0; i < street->childCount(); ++i) {
        if (auto* w = street->GetChild(i)->GetComponent<OutsideStudent>()) {
            EXPECT_LE(w->transform().localPosition().y, lastY);
            lastY = w->transform().localPosition().y;
        }
    }
    // The first reaches the far end (850 units at 90 a second) and leaves room for the next.
    ASSERT_TRUE(StepUntil([&] { return !OnStreet(panel, first); }, 12.0f));
    ASSERT_TRUE(StepUntil([&] { return static_cast<int32_t>(Walkers(panel).size()) == most; }, 1.0f));
}

TEST_F(UIOutsideSchoolTest, ATappedSuccessTakesALeafletAndSendsHisStudentToTheReception) {
    BootSchool();
    ScriptWalker(GameConst::OUTSIDESTUDENT_SUCCEED(), -1, 150.0f);  // at the threshold: a success
    UIOutsideSchool* panel = OpenOutside();
    ASSERT_NE(panel, nullptr);
    OutsideStudent* walker = FirstWalker(panel, 2.2f);  // on the screen by now
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->IsSucceed());
    const int32_t kind = walker->Id();
    const std::set<int32_t> before = ActiveStudentIds();
    TapObject(walker->sceneObject());
    EXPECT_TRUE(walker->IsClicked());
    EXPECT_EQ(Leaflets(), 9);
    EXPECT_EQ(TextAt(panel, "BG/Bottom/FlyersBG/FlyerCountBg/Text"), "9/10");
    EXPECT_TRUE(Playing("send_leaflets"));
    EXPECT_TRUE(ChildShows(walker, "Flyer"));
    bool arrived = false;
    for (const auto& s : GameCtrl::Instance().SCHCenter()->ActiveStudentList())
        if (s && !before.count(s->GetInstanceID()) && s->Id() == kind && !s->IsNotSuit()) arrived = true;
    EXPECT_TRUE(arrived) << "a student of his kind arrives at the tap itself";
    const std::vector<OutsideStudent*>& offered = panel->GetRandomOutsideStudent();
    EXPECT_EQ(std::find(offered.begin(), offered.end(), walker), offered.end())
        << "a tapped walker is not offered";
    // 0.7 s of tap animation, then the success mark and the walk to the door.
    StepSeconds(0.8f);
    EXPECT_TRUE(ChildShows(walker, "Expression"));
    EXPECT_EQ(walker->sceneObject()->FindPath("Expression")->GetComponent<AtlasImage>()->spriteName(),
              "succeed");
    EXPECT_EQ(walker->TargetPos(), panel->DoorTrans()->localPosition());
    EXPECT_TRUE(Shows(panel, "BG/Bottom/FlyersBG/Recover")) << "below the maximum the recovery shows";
    // A second tap does nothing.
    TapObject(walker->sceneObject());
    EXPECT_EQ(Leaflets(), 9);
    ASSERT_TRUE(StepUntil([&] { return !OnStreet(panel, walker); }, 8.0f)) << "given back at the door";
}

TEST_F(UIOutsideSchoolTest, ARefusalUsesNoLeafletAndSaysHisLineASecondAfterHisMark) {
    BootSchool();
    ScriptWalker(GameConst::OUTSIDESTUDENT_SUCCEED() + 1, 0, 150.0f);
    Player().Info()->OwnLeaflets = 1;
    UIOutsideSchool* panel = OpenOutside();
    ASSERT_NE(panel, nullptr);
    OutsideStudent* walker = FirstWalker(panel, 2.2f);  // on the screen by now
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE(walker->IsSucceed());
    const std::set<int32_t> before = ActiveStudentIds();
    TapObject(walker->sceneObject());
    EXPECT_EQ(Leaflets(), 1);
    StepSeconds(0.8f);
    EXPECT_EQ(walker->sceneObject()->FindPath("Expression")->GetComponent<AtlasImage>()->spriteName(),
              "failed");
    EXPECT_FALSE(ChildShows(walker, "Dialog"));
    StepSeconds(1.1f);
    EXPECT_FALSE(ChildShows(walker, "Expression"));
    ASSERT_TRUE(ChildShows(walker, "Dialog"));
    const StudentCfg* cfg = ConfigManager::Instance().GetStudenCfg(walker->Id());
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(walker->sceneObject()->FindPath("Dialog/Text")->GetComponent<engine::Text>()->text(),
              cfg->FailedDialog);
    EXPECT_FLOAT_EQ(walker->TargetPos().x, panel->LimitPosX()[1]) << "walks on to the far end";
    for (const auto& s : GameCtrl::Instance().SCHCenter()->ActiveStudentList())
        EXPECT_FALSE(s && !before.count(s->GetInstanceID()) && s->Id() == walker->Id())
            << "no student of his";
}

TEST_F(UIOutsideSchoolTest, WithoutLeafletsATapToastsFingersTheRefillAndTheWalkerStaysTappable) {
    BootSchool();
    ScriptWalker(0, -1, 150.0f);
    Player().Info()->OwnLeaflets = 0;
    UIOutsideSchool* panel = OpenOutside();
    ASSERT_NE(panel, nullptr);
    OutsideStudent* walker = FirstWalker(panel, 2.2f);  // on the screen by now
    ASSERT_NE(walker, nullptr);
    TapObject(walker->sceneObject());
    EXPECT_EQ(toastprobe::Shown(), "传单次数不足");
    EXPECT_FALSE(walker->IsClicked());
    EXPECT_EQ(Leaflets(), 0);
    engine::SceneObject* caption = panel->sceneObject()->FindPath("BG/Bottom/FlyersBG/ADButton")->GetChild(0);
    bool fingered = false;
    for (size_t i = 0; i < caption->childCount(); ++i)
        fingered |= caption->GetChild(i)->GetComponent<ParticlePoolService>() != nullptr;
    EXPECT_TRUE(fingered) << "the finger points at the refill button";
    TapAt(panel, "BG/Bottom/FlyersBG/ADButton");
    EXPECT_EQ(Leaflets(), 15);
    TapObject(walker->sceneObject());
    EXPECT_TRUE(walker->IsClicked());
    EXPECT_EQ(Leaflets(), 14);
}

// Refills add 15 with no cap; the first FREE_ADD_LEAFLETS of the game are free, every later one needs a
// watched advertisement, and the mark shows from the moment the free ones are used up.
TEST_F(UIOutsideSchoolTest, RefillsAreFreeAFewTimesAndThenForAnAdvertisement) {
    BootSchool({}, true);
    Player().Info()->OwnLeaflets = 5;
    UIOutsideSchool* panel = OpenOutside();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shows(panel, "BG/Bottom/FlyersBG/Recover"));
    EXPECT_FALSE(Shows(panel, "BG/Bottom/FlyersBG/ADButton/AdIcon"));
    const int32_t free = GameConst::FREE_ADD_LEAFLETS();
    for (int32_t i = 1; i <= free; ++i) {
        TapAt(panel, "BG/Bottom/FlyersBG/ADButton");
        EXPECT_EQ(Leaflets(), 5 + 15 * i);
        EXPECT_EQ(toastprobe::Shown(), "传单增加成功");
        EXPECT_EQ(Shows(panel, "BG/Bottom/FlyersBG/ADButton/AdIcon"), i == free) << i;
        toastprobe::Dismiss();
    }
    EXPECT_EQ(TextAt(panel, "BG/Bottom/FlyersBG/FlyerCountBg/Text"), std::to_string(5 + 15 * free) + "/10");
    EXPECT_FALSE(Shows(panel, "BG/Bottom/FlyersBG/Recover")) << "at or above the maximum";
    const int32_t held = Leaflets();
    TapAt(panel, "BG/Bottom/FlyersBG/ADButton");
    EXPECT_EQ(Leaflets(), held) << "nothing before the advertisement is watched";
    AnswerAd(4);  // closed early
    EXPECT_EQ(Leaflets(), held);
    TapAt(panel, "BG/Bottom/FlyersBG/ADButton");
    AnswerAd(2);
    EXPECT_EQ(Leaflets(), held + 15);
    EXPECT_EQ(toastprobe::Shown(), "传单增加成功");
    EXPECT_EQ(Player().Info()->FreeAddLeaflets, free);
}

TEST_F(UIOutsideSchoolTest, CloseGivesTheWalkersBackAndTheSpawnTimerCarriesOver) {
    BootSchool();
    ScriptWalker(100, -1, 150.0f, -200.0f, 0.9f);
    ScriptWalker(100, -1, 150.0f, -250.0f, 0.9f);
    UIOutsideSchool* panel = OpenOutside();
    ASSERT_NE(panel, nullptr);
    StepSeconds(1.0f);
    ASSERT_EQ(Walkers(panel).size(), 1u);
    TapAt(panel, "BG/Bottom/ButtonClose");
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(panel->CuttentStudents().empty());
    EXPECT_EQ(GameCtrl::Instance().CurrentBGM(), "bgm_main");
    EXPECT_FLOAT_EQ(panel->sceneObject()->FindPath("BG/TopImage")->transform().localScale().y, 1.0f)
        << "curtains closed";
    Step(2);
    engine::SceneObject* street = panel->sceneObject()->FindPath("BG/Students");
    for (size_t i = 0; i < street->childCount(); ++i)
        EXPECT_EQ(street->GetChild(i)->GetComponent<OutsideStudent>(), nullptr)
            << "no walker left on the street";
    const float left = panel->DelayTime();
    ASSERT_NE(OpenOutside(), nullptr);
    EXPECT_NEAR(panel->DelayTime(), left - 1.0f / 30.0f, 1e-4f) << "the spawn timer is not reset by showing";
    EXPECT_GT(panel->sceneObject()->FindPath("BG/TopImage")->transform().localScale().y, -1.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->sceneObject()->FindPath("BG/TopImage")->transform().localScale().y, 0.0f)
        << "curtains open";
}

// Guide 4 opens over the outside school: after its dialog, its soliciting step waits for the first
// walker, fingers him, and the tap on him both hands out the leaflet and ends the step.
TEST_F(UIOutsideSchoolTest, TheTutorialsSolicitingStepFingersAWalkerAndEndsWithTheTapOnHim) {
    BootSchool({4});
    ScriptWalker(0, -1, 150.0f);
    ScriptWalker(0, -1, 150.0f);
    UIOutsideSchool* panel = OpenOutside();
    ASSERT_NE(panel, nullptr);
    GuideManager& guides = GuideManager::Instance();
    auto solicitStep = [&] {
        Guide* guide = guides.WorkingGuide();
        GuideStep* step = guide ? guide->CurrentStep() : nullptr;
        return step && step->StepData()->GuideStyle == EGuideStyle::Solicit;
    };
    // The host's dialog lines go by with taps.
    for (int i = 0; i < 20 && !solicitStep(); ++i) {
        engine::PointerInput::Tap({375.0f, 1100.0f});
        StepSeconds(0.5f);
    }
    ASSERT_TRUE(solicitStep()) << Errors();
    EXPECT_EQ(guides.WorkingGuideID(), 4);
    // A walker well inside the street, taken in the frame he is tapped (walkers come and go meanwhile).
    OutsideStudent* walker = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (OutsideStudent* w : Walkers(panel))
                if (w->IsSucceed() && !w->IsClicked() && std::abs(w->transform().localPosition().x) < 250.0f)
                    walker = w;
            return walker != nullptr;
        },
        6.0f));
    EXPECT_TRUE(guides.IsCanTouch(walker->sceneObject())) << "the fingered walker takes the tap";
    EXPECT_FALSE(guides.IsCanTouch(panel->sceneObject()->FindPath("BG/Bottom/ButtonClose")));
    const int32_t leaflets = Leaflets();
    TapObject(walker->sceneObject());
    Step(2);
    EXPECT_EQ(Leaflets(), leaflets - 1);
    EXPECT_FALSE(solicitStep()) << "the tap ends the soliciting step";
    Guide* guide = guides.WorkingGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->CurrentStep()->StepData()->HighlightArea, "BG/Bottom/FlyersBG/LevelUpButton");
}

}  // namespace
