// The world speech bubbles over the real HUD: one speaker per kind at a time, the showing time and the
// cool-down counted in unscaled frame time, the bubble kept over a moving speaker, cancels and
// vanished speakers, and the game controller's own centre ticking in its update.
#include "../screens/main/SchoolMainFixture.h"

#include "data/config/GameConst.h"
#include "engine/runtime/Time.h"
#include "guide/DialogueCenter.h"
#include "simulation/world/GameCtrl.h"

using namespace maintest;

namespace {

// Drives a DialogueCenter of its own against the booted HUD: a request takes the slot of its kind,
// Tick() advances frames and centre together, and the helpers read the bubble back from the HUD.
// The last test leaves center_ idle and goes through the game controller's centre instead.
class DialogueCenterTest : public SchoolMainFixture {
protected:
    // The school's own speakers talk to the double, so that only this test's centre moves the HUD's
    // bubbles.
    void SetUp() override {
        BootWithMain();
        // Done after the boot, so that the double is the link in place once the test body starts.
        UIMainLink::Attach(&ui_);
        speakerA_ = Speaker("speakerA", {0.0f, 0.0f, 0.0f});
        speakerB_ = Speaker("speakerB", {4.0f, 0.0f, 2.0f});
        // Both durations come from the game's constants, so the tests state times relative to them
        // and follow a change of the configuration.
        ShowTime = static_cast<float>(GameConst::DIALOG_EFFECT_TIME());
        CoolTime = static_cast<float>(GameConst::DIALOG_CD_TIME());
    }
    static engine::SceneObject* Speaker(const char* name, glm::vec3 at) {
        engine::SceneObject* obj = engine::SceneObject::Create(name);
        obj->transform().SetPosition(at);
        return obj;
    }
    // Steps whole frames, ticking this test's centre once in each as the game controller ticks its own.
    void Tick(float seconds) {
        // Thirty frames make a second. Adding 0.5 rounds to the nearest frame, so a product such
        // as 2.9999 gives 3 frames and is not cut to 2.
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) {
            // The step comes first, so that the centre is given the delta of the frame just run.
            Step(1);
            center_.Update(engine::Time::unscaledDeltaTime());
        }
    }
    bool BubbleShows(EDialogType type) const { return Shows(BubblePath(type)); }
    glm::vec2 BubbleAt(EDialogType type) const {
        return Child(BubblePath(type))->rectTransform()->anchoredPosition();
    }
    static std::string BubblePath(EDialogType type) {
        switch (type) {
            case EDialogType::STUDENT:
                return "AboveCenter/DialogPop_STD";
            case EDialogType::TEACHER:
                return "AboveCenter/DialogPop_TCHR";
            case EDialogType::CAR:
                return "AboveCenter/DialogPop_CAR";
            // The remaining kind used with this helper is BLACKMAN; a kind without a slot would
            // also end up here, so do not pass one.
            default:
                return "AboveCenter/DialogPop_BM";
        }
    }
    // Where the bubble of a kind belongs over `speaker`, with that kind's height above it.
    static glm::vec2 Over(const engine::SceneObject* speaker, float height) {
        glm::vec2 local{0.0f};
        // Projects the speaker's position, raised by the height, through the 3D camera into
        // interface coordinates. A failed conversion fails the test, though the function still
        // returns.
        EXPECT_TRUE(UIManager::Instance().TryConvertToLocalPosition(
            &speaker->transform(), {0.0f, height, 0.0f}, ECameraType::e3D, local));
        return local;
    }
    // Reads the node without a null check, so the kind must be one that has a slot.
    EDialogStage Stage(EDialogType type) const { return center_.GetNode(type)->NodeStage; }

    DialogueCenter center_;
    engine::SceneObject* speakerA_ = nullptr;
    engine::SceneObject* speakerB_ = nullptr;
    float ShowTime = 0.0f;
    float CoolTime = 0.0f;
};

TEST_F(DialogueCenterTest, OneSpeakerOfAKindAtATimeUntilTheShowingAndTheCoolDownHaveBothPassed) {
    ASSERT_GT(ShowTime, 0.0f);
    ASSERT_GT(CoolTime, 0.0f);
    EXPECT_TRUE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::STUDENT, false));
    // The slot belongs to the kind, not to the speaker: a second student is refused while the
    // first one's bubble shows.
    EXPECT_FALSE(center_.RequestShowDialog(&speakerB_->transform(), EDialogType::STUDENT, false));
    EXPECT_TRUE(BubbleShows(EDialogType::STUDENT)) << "visible as soon as it is granted";
    EXPECT_EQ(BubbleAt(EDialogType::STUDENT), Over(speakerA_, 6.0f));
    center_.SetDialogContent(EDialogType::STUDENT, "教练好帅");
    EXPECT_EQ(Child("AboveCenter/DialogPop_STD/Value")->GetComponent<engine::Text>()->text(), "教练好帅");
    // Another kind has a slot of its own.
    EXPECT_TRUE(center_.RequestShowDialog(&speakerB_->transform(), EDialogType::CAR, false));
    // The car's bubble sits 3 above its speaker, where the student, teacher and stranger bubbles
    // sit 6 above theirs.
    EXPECT_EQ(BubbleAt(EDialogType::CAR), Over(speakerB_, 3.0f));

    // Stops 0.1 s short of the end; the 0.2 s tick after it passes the end by about 0.1 s. Both
    // sides of the limit are checked without relying on one exact frame.
    Tick(ShowTime - 0.1f);
    EXPECT_TRUE(BubbleShows(EDialogType::STUDENT));
    Tick(0.2f);
    EXPECT_FALSE(BubbleShows(EDialogType::STUDENT)) << "ends on time";
    EXPECT_EQ(Stage(EDialogType::STUDENT), EDialogStage::CDING);
    EXPECT_FALSE(center_.RequestShowDialog(&speakerB_->transform(), EDialogType::STUDENT, false));
    // About 0.1 s of the cool-down is already used, so this reaches roughly CoolTime - 0.1 and the
    // request is still refused. The next 0.2 s carries it past the end. The refusals in between
    // must not restart the count.
    Tick(CoolTime - 0.2f);
    EXPECT_FALSE(center_.RequestShowDialog(&speakerB_->transform(), EDialogType::STUDENT, false));
    Tick(0.2f);
    EXPECT_EQ(Stage(EDialogType::STUDENT), EDialogStage::WAITING);
    EXPECT_TRUE(center_.RequestShowDialog(&speakerB_->transform(), EDialogType::STUDENT, false));
    EXPECT_TRUE(BubbleShows(EDialogType::STUDENT));
}

TEST_F(DialogueCenterTest, TheBubbleFollowsItsSpeakerWhileItShows) {
    ASSERT_TRUE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::TEACHER, false));
    const glm::vec2 before = BubbleAt(EDialogType::TEACHER);
    // The move alone does not shift the bubble; its position is refreshed in the centre's update,
    // hence the tick before comparing.
    speakerA_->transform().SetPosition({-3.0f, 0.0f, -2.0f});
    Tick(0.1f);
    EXPECT_NE(BubbleAt(EDialogType::TEACHER), before);
    EXPECT_EQ(BubbleAt(EDialogType::TEACHER), Over(speakerA_, 6.0f));
    // After the showing the bubble stays where it was left.
    Tick(ShowTime);
    const glm::vec2 last = BubbleAt(EDialogType::TEACHER);
    speakerA_->transform().SetPosition({2.0f, 0.0f, 3.0f});
    // Time goes on with no showing in progress, so the speaker's new place must not reach the
    // bubble.
    Tick(0.5f);
    EXPECT_EQ(BubbleAt(EDialogType::TEACHER), last);
}

TEST_F(DialogueCenterTest, AForcedStrangerLineReplacesTheOneShownAndRestartsTheShowingTime) {
    ASSERT_TRUE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::BLACKMAN, false));
    Tick(ShowTime - 1.0f);
    // Without force the request is refused even from another speaker, and the first line keeps
    // running with about one second left.
    EXPECT_FALSE(center_.RequestShowDialog(&speakerB_->transform(), EDialogType::BLACKMAN, false));
    EXPECT_TRUE(center_.RequestShowDialog(&speakerB_->transform(), EDialogType::BLACKMAN, true));
    EXPECT_EQ(BubbleAt(EDialogType::BLACKMAN), Over(speakerB_, 6.0f));
    // On the first line's clock the bubble would have ended after one more second, so still seeing
    // it here proves that the forced request began a new count.
    Tick(ShowTime - 0.1f);
    EXPECT_TRUE(BubbleShows(EDialogType::BLACKMAN)) << "a whole showing time from the forced request";
    Tick(0.2f);
    EXPECT_FALSE(BubbleShows(EDialogType::BLACKMAN));
    // Forced during the cool-down: shown at once.
    Tick(1.0f);
    // Roughly a second after the forced line ended, force skips what is left of the cool-down.
    EXPECT_TRUE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::BLACKMAN, true));
    EXPECT_TRUE(BubbleShows(EDialogType::BLACKMAN));
}

TEST_F(DialogueCenterTest, ACancelEndsTheShowingOnlyForTheSpeakerShown) {
    ASSERT_TRUE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::TEACHER, false));
    // The first cancel names the right kind but the wrong speaker, the second the right speaker
    // but the wrong kind. Neither matches the showing, so both must leave it alone.
    center_.CancelDialog(EDialogType::TEACHER, &speakerB_->transform());
    center_.CancelDialog(EDialogType::STUDENT, &speakerA_->transform());
    Tick(0.1f);
    EXPECT_TRUE(BubbleShows(EDialogType::TEACHER));
    EXPECT_EQ(Stage(EDialogType::TEACHER), EDialogStage::SHOWING);
    center_.CancelDialog(EDialogType::TEACHER, &speakerA_->transform());
    EXPECT_TRUE(BubbleShows(EDialogType::TEACHER)) << "the next tick ends it";
    // A tick of zero seconds adds no showing time, so it can only be the cancel that ends the
    // bubble here.
    center_.Update(0.0f);
    EXPECT_FALSE(BubbleShows(EDialogType::TEACHER));
    // A cancelled line still has to go through the cool-down; the slot does not become free at
    // once.
    EXPECT_EQ(Stage(EDialogType::TEACHER), EDialogStage::CDING);
}

TEST_F(DialogueCenterTest, ASpeakerDeactivatedOrDestroyedEndsItsBubbleAtTheNextTickThenAFullCoolDown) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*vanish)(engine::SceneObject*);
    } cases[] = {{"deactivated", [](engine::SceneObject* s) { s->SetActive(false); }},
                 {"destroyed", [](engine::SceneObject* s) { engine::SceneObject::Destroy(s); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* speaker = Speaker(c.what, {1.0f, 0.0f, 1.0f});
        ASSERT_TRUE(center_.RequestShowDialog(&speaker->transform(), EDialogType::CAR, true));
        Tick(0.5f);
        c.vanish(speaker);
        // Exactly one frame: 1/30 * 30 + 0.5 is cut to 1. From here on a destroyed speaker must
        // not be touched by the test either.
        Tick(1.0f / 30.0f);
        EXPECT_FALSE(BubbleShows(EDialogType::CAR));
        EXPECT_FALSE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::CAR, false));
        // The cool-down is counted from the disappearance and runs in full: still refused about
        // 0.2 s before its end, granted about 0.1 s after it.
        Tick(CoolTime - 0.2f);
        EXPECT_FALSE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::CAR, false));
        Tick(0.3f);
        EXPECT_TRUE(center_.RequestShowDialog(&speakerA_->transform(), EDialogType::CAR, false));
        center_.CancelDialog(EDialogType::CAR, &speakerA_->transform());
        // The first frame ends the cancelled bubble and the rest outlasts its cool-down, so the
        // next case starts with a free slot.
        Tick(CoolTime + 0.2f);
    }
}

TEST_F(DialogueCenterTest, KindsWithoutASlotAreRefusedWithAnError) {
    for (EDialogType kind : {EDialogType::None, EDialogType::MAX}) {
        // Cleared for each kind, so that the second one has to log its own error and cannot pass
        // on the first one's. Force is set and still does not help.
        errors_.clear();
        EXPECT_FALSE(center_.RequestShowDialog(&speakerA_->transform(), kind, true));
        EXPECT_NE(Errors().find("对话对象未找到"), std::string::npos);
    }
}

// The game controller's centre, asked through the HUD as the simulation asks it, counts real frame
// time: a slowed engine clock does not stretch a bubble.
TEST_F(DialogueCenterTest, TheGameControllersCentreTicksInItsUpdateWithUnscaledTime) {
    ASSERT_NE(GameCtrl::Instance().DialogCenter(), nullptr);
    IUIMain* hud = main_->SceneLink();
    // At half speed a centre counting scaled time would have reached only about half of ShowTime
    // by the last check, and the bubble would still show.
    engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(hud->RequestShowDialog(&speakerA_->transform(), EDialogType::TEACHER, false));
    hud->SetDialogContent(&speakerA_->transform(), EDialogType::TEACHER, "今天练倒车入库");
    EXPECT_TRUE(BubbleShows(EDialogType::TEACHER));
    EXPECT_FALSE(hud->RequestShowDialog(&speakerB_->transform(), EDialogType::TEACHER, false));
    // Steps frames without touching center_, so only the controller's update can move this bubble
    // on.
    StepSeconds(ShowTime - 0.1f);
    EXPECT_TRUE(BubbleShows(EDialogType::TEACHER));
    StepSeconds(0.2f);
    // The time scale is static and shared by whatever runs next, so it is put back to normal.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(BubbleShows(EDialogType::TEACHER));
}

}  // namespace
