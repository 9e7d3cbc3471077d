// Hold-to-boost on the real HUD: a held button raises the game speed and spends the boost time, its
// release (or the time running out, or a cancelled screen input) restores the speed; the refill dialog
// fills the time for a watched advertisement only; the double-profit indicator counts down and ends.
#include <gtest/gtest.h>

#include <cmath>

#include "DialogFixture.h"
#include "ToastProbe.h"
#include "data/config/GameConst.h"
#include "framework/app/App.h"
#include "guide/GuideManager.h"
#include "support/GuideRunner.h"
#include "screens/main/UIFullBoost.h"

using namespace dialogtest;

namespace {

// Works the boost button of a HUD opened by the fixture and reads the outcome from the player's
// saved record, the runtime property and the HUD's scene objects. The tests set the boost time or
// the buff's expiry by hand, send a press, tap or broadcast, and step frames before reading what
// depends on time. Press and release are separate calls, so that a hold can last between them. The
// refill tests run on from the tap through the dialog to the advertisement's answer.
constexpr std::string_view kBoostBtn = "Bottom/BoostBtn";

class UIMainBoostTest : public DialogFixture {
protected:
    RuntimeProperty& Runtime() { return *Player().RuntimeInfo(); }
    float BoostTime() { return Player().Info()->BoostTime; }
    // The needle's turn about z in (-180, 180].
    float Needle(UIMain* hud) {
        // fmod keeps the sign of its input, so z lies between -360 and 360 and one turn either way
        // is enough: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
        float z = std::fmod(At(hud, "Bottom/BoostBtn/Pointer")->transform().localEulerAngles().z, 360.0f);
        if (z > 180.0f) z -= 360.0f;
        if (z <= -180.0f) z += 360.0f;
        return z;
    }
    // Works on the distance from half a turn regardless of sign, since the wrap lies right there:
    // 179.8 and -179.8 are almost the same direction and both pass.
    bool NeedleAtRest(UIMain* hud) { return std::fabs(std::fabs(Needle(hud)) - 180.0f) < 0.5f; }
};

TEST_F(UIMainBoostTest, AHeldButtonRaisesTheSpeedAndSpendsBoostTimeAndItsReleaseRestoresBoth) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->BoostTime = 30.0f;
    Step(1);
    // Read before the press, as the boost is expected to add to this value and the release to
    // return to it.
    const float speedBefore = Runtime().GameSpeed;
    Press(hud, kBoostBtn);
    ASSERT_TRUE(hud->IsBoostBtnDown());
    const float timeAtPress = BoostTime();
    StepSeconds(2.0f);
    EXPECT_TRUE(Runtime().IsBoosting);
    EXPECT_NEAR(Runtime().GameSpeed, speedBefore + GameConst::BOOST_SPEED(), 1e-4f);
    // The cost follows the stepped seconds and not the raised speed: a hold of 2 s takes 2 s, give
    // or take three frames of 1/30 s.
    EXPECT_NEAR(timeAtPress - BoostTime(), 2.0f, 0.1f);
    EXPECT_TRUE(Shows(hud, "AboveCenter/ScreenEffect"));
    EXPECT_GE(Needle(hud), -0.5f) << "the needle jitters between 0 and 20 degrees";
    EXPECT_LE(Needle(hud), 20.5f);

    Release();
    // Taken after the release, so that the second stepped next measures a button that is already
    // up.
    const float timeAtRelease = BoostTime();
    StepSeconds(1.0f);
    EXPECT_FALSE(hud->IsBoostBtnDown());
    EXPECT_FALSE(Runtime().IsBoosting);
    EXPECT_NEAR(Runtime().GameSpeed, speedBefore, 1e-4f);
    EXPECT_FLOAT_EQ(BoostTime(), timeAtRelease) << "a released button spends nothing";
    EXPECT_FALSE(Shows(hud, "AboveCenter/ScreenEffect"));
    EXPECT_TRUE(NeedleAtRest(hud)) << Needle(hud);
    EXPECT_FALSE(PanelShows<UIFullBoost>());
}

TEST_F(UIMainBoostTest, RunningOutWhileHeldReleasesTheButtonAndOpensTheRefillOnce) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->BoostTime = 2.5f;
    Press(hud, kBoostBtn);
    int framesHeld = 0;
    // The limit of 200 frames ends the loop if the button never comes up. At 30 frames a second,
    // 2.5 s should take 75 frames, and the check below accepts 72 to 78.
    while (hud->IsBoostBtnDown() && framesHeld < 200) {
        Step(1);
        ++framesHeld;
    }
    EXPECT_FALSE(hud->IsBoostBtnDown());
    EXPECT_NEAR(framesHeld, 2.5f * 30, 3);
    EXPECT_LE(BoostTime(), 0.0f);
    EXPECT_GT(BoostTime(), -2.0f / 30) << "at most a frame's time below 0";
    EXPECT_FALSE(Runtime().IsBoosting);
    EXPECT_TRUE(PanelShows<UIFullBoost>());
    Panel<UIFullBoost>()->Hide();
    // The finger is still down until here, because the lack of time let the button go and not the
    // player. This late release must not bring the refill back.
    Release();
    StepSeconds(0.5f);
    EXPECT_FALSE(PanelShows<UIFullBoost>()) << "the refill opened once";
}

TEST_F(UIMainBoostTest, APressWithNoBoostTimeOnlyOpensTheRefillAndItsReleaseTurnsTheNeedleBack) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->BoostTime = 0.0f;
    Press(hud, kBoostBtn);
    EXPECT_FALSE(hud->IsBoostBtnDown());
    EXPECT_FALSE(Runtime().IsBoosting);
    EXPECT_TRUE(PanelShows<UIFullBoost>());
    Release();
    // The needle is read after some frames, since it turns back over time and not at the moment of
    // release.
    StepSeconds(0.6f);
    EXPECT_TRUE(NeedleAtRest(hud)) << Needle(hud);
}

TEST_F(UIMainBoostTest, ACancelledScreenInputReleasesAHeldButton) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->BoostTime = 30.0f;
    Press(hud, kBoostBtn);
    ASSERT_TRUE(Runtime().IsBoosting);
    // No Release() and no frame follows, so the broadcast itself must have ended the boost by the
    // time it returns.
    Broadcast(PEvent::CancelScreenInput);
    EXPECT_FALSE(hud->IsBoostBtnDown());
    EXPECT_FALSE(Runtime().IsBoosting);
}

// The guide signals carry whole seconds held during guides, counted over the HUD's whole life.
TEST_F(UIMainBoostTest, HoldingDuringAGuideCountsWholeSecondsAcrossHoldsAndOutsideGuidesNothing) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->BoostTime = 60.0f;
    // This hold comes before the touches are blocked, so its two seconds must be absent from the
    // count of 3 further down.
    Press(hud, kBoostBtn);
    StepSeconds(2.0f);
    Release();
    EXPECT_EQ(hud->GuideBoostCounter(), 0);
    EXPECT_EQ(hud->LastGuideSignal(), "");

    guidetest::BlockTouches(hud->sceneObject()->FindPath(kBoostBtn));  // a guide runs over the button
    Press(hud, kBoostBtn);
    // The extra 0.2 s keeps the count clear of a boundary: 3.2 s counts as 3, and with the next
    // hold of 1.0 s the total of 4.2 s counts as 4.
    StepSeconds(3.2f);
    Release();
    EXPECT_EQ(hud->GuideBoostCounter(), 3);
    EXPECT_EQ(hud->LastGuideSignal(), "boost:3s");
    Press(hud, kBoostBtn);
    StepSeconds(1.0f);
    Release();
    EXPECT_EQ(hud->GuideBoostCounter(), 4);
    EXPECT_EQ(hud->LastGuideSignal(), "boost:4s");
}

TEST_F(UIMainBoostTest, TheRefillDialogsAdvertisementFillsTheBoostTimeAndClosesIt) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->BoostTime = 0.0f;
    Tap(hud, kBoostBtn);
    UIFullBoost* refill = Panel<UIFullBoost>();
    ASSERT_TRUE(refill && refill->IsShow()) << Errors();
    ASSERT_NE(refill->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(refill->BlackMaskImage()->color().a, UIFullBoost::kMaskAlpha);
    TapIn(refill, "BG/GetBuffBtn");
    Step(2);  // the desktop host answers at once, in the next frame
    EXPECT_FLOAT_EQ(BoostTime(), GameConst::MAX_BOOST_TIME());
    EXPECT_FALSE(refill->IsShow());
    EXPECT_EQ(MissingViewRequests("UIFullBoost"), 0);
}

struct FailedAd {
    AdAnswer answer;
    const char* toast;
};

// An advertisement not watched to its reward grants nothing and leaves the dialog open; with no
// network the bridge says so.
TEST_F(UIMainBoostTest, ARefillAdvertisementNotWatchedGrantsNothingAndLeavesTheDialogOpen) {
    UseScriptedHost();
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->BoostTime = 0.0f;
    Tap(hud, kBoostBtn);
    UIFullBoost* refill = Panel<UIFullBoost>();
    ASSERT_TRUE(refill && refill->IsShow()) << Errors();
    // One dialog goes through all three answers, so each round also shows that the one before left
    // it open and able to ask again.
    for (const FailedAd& c : {FailedAd{AdAnswer::Cancelled, ""}, FailedAd{AdAnswer::Failed, ""},
                              FailedAd{AdAnswer::NoNetwork, "当前无网络连接,无法观看激励视频"}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        toastprobe::Dismiss();
        PastAdGuard();
        // Requests add up over the rounds, so the check is made against the count at the start of
        // this one.
        const size_t asked = AdRequests();
        TapIn(refill, "BG/GetBuffBtn");
        EXPECT_EQ(AdRequests(), asked + 1);
        AnswerAd(c.answer);
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(BoostTime(), 0.0f);
        EXPECT_TRUE(refill->IsShow());
        EXPECT_EQ(toastprobe::Shown(), c.toast);
    }
    PastAdGuard();
    TapIn(refill, "BG/GetBuffBtn");
    // The same dialog must still pay after three refusals, and it does so within the answer, with
    // no frame stepped before the checks.
    AnswerAd(AdAnswer::Watched);
    EXPECT_FLOAT_EQ(BoostTime(), GameConst::MAX_BOOST_TIME());
    EXPECT_FALSE(refill->IsShow());
}

TEST_F(UIMainBoostTest, TheDoubleProfitIndicatorCountsDownAndEndsWithTheBuff) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    // The expiry is set in whole seconds. Starting late in a second, the clock could move on
    // during the next frame and the timer would read 00:04 instead of 00:05.
    AlignToWholeSecond();
    Player().Info()->DoubleProfitExpireTime = App::Instance()->NowUnixTime() + 5;
    Step(1);
    engine::SceneObject* root = hud->sceneObject();
    EXPECT_EQ(TextIn(root, "Bottom/Right/Profitx2Btn/Timer"), "00:05");
    EXPECT_EQ(SpriteIn(root, "Bottom/Right/Profitx2Btn/Icon"), "pic-shouyi2");
    EXPECT_FALSE(Shows(hud, "Bottom/Right/Profitx2Btn/DoubleIcon"));
    EXPECT_EQ(Player().RuntimeInfo()->ProfitTimes_x100, 200);
    StepSeconds(3.0f);
    EXPECT_EQ(TextIn(root, "Bottom/Right/Profitx2Btn/Timer"), "00:02");
    // This makes 5.5 s in total, half a second past the expiry, so the timer is blank and the
    // profit is back from 200 to 100 hundredths.
    StepSeconds(2.5f);
    EXPECT_EQ(TextIn(root, "Bottom/Right/Profitx2Btn/Timer"), "");
    EXPECT_EQ(SpriteIn(root, "Bottom/Right/Profitx2Btn/Icon"), "pic-shouyi1");
    EXPECT_TRUE(Shows(hud, "Bottom/Right/Profitx2Btn/DoubleIcon"));
    EXPECT_EQ(Player().RuntimeInfo()->ProfitTimes_x100, 100);
}

}  // namespace
