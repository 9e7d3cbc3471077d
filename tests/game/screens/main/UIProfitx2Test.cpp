// The double-profit dialog on its real template, opened from the HUD's double-profit button: each
// watched advertisement starts the double profit for PROFIT_X2_ADD_SECOND or extends the running one
// by as much, the dialog staying open; an advertisement not watched grants nothing.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "ToastProbe.h"
#include "data/config/GameConst.h"
#include "framework/app/App.h"
#include "screens/main/UIProfitx2.h"

using namespace dialogtest;

namespace {

class UIProfitx2Test : public DialogFixture {
protected:
    UIProfitx2* OpenFromHud(UIMain* hud) {
        Tap(hud, "Bottom/Right/Profitx2Btn");
        UIProfitx2* dialog = Panel<UIProfitx2>();
        return dialog && dialog->IsShow() ? dialog : nullptr;
    }
    int64_t Now() { return App::Instance()->NowUnixTime(); }
    int64_t& Expiry() { return Player().Info()->DoubleProfitExpireTime; }
    static int64_t Add() { return GameConst::PROFIT_X2_ADD_SECOND(); }
};

TEST_F(UIProfitx2Test, AnAdvertisementStartsTheDoubleProfitAndASecondOneExtendsIt) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    EXPECT_TRUE(hud->Profitx2Red());
    AlignToWholeSecond();
    Expiry() = 0;
    UIProfitx2* dialog = OpenFromHud(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    EXPECT_FALSE(hud->Profitx2Red()) << "the tap clears the red flag";
    EXPECT_TRUE(ChildShows(dialog, "BG/GetBuffBtn"));
    EXPECT_FALSE(ChildShows(dialog, "BG/AddBuffBtn"));
    toastprobe::Dismiss();
    TapIn(dialog, "BG/GetBuffBtn");
    Step(1);  // the desktop host answers at once, in the next frame
    const int64_t first = Expiry();
    EXPECT_NEAR(static_cast<double>(first - Now()), static_cast<double>(Add()), 1.0);
    EXPECT_EQ(toastprobe::Shown(), UIProfitx2::kActivatedToast);
    EXPECT_TRUE(dialog->IsShow()) << "the dialog stays open for more";
    EXPECT_TRUE(ChildShows(dialog, "BG/AddBuffBtn"));
    EXPECT_FALSE(ChildShows(dialog, "BG/GetBuffBtn"));
    Step(1);
    EXPECT_EQ(Player().RuntimeInfo()->ProfitTimes_x100, 200);

    PastAdGuard();
    TapIn(dialog, "BG/AddBuffBtn");
    Step(1);
    EXPECT_EQ(Expiry(), first + Add());
}

// The second of the expiry itself is over: an advertisement then starts a new span from now.
TEST_F(UIProfitx2Test, AtTheExpirySecondAnAdvertisementStartsANewSpan) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    AlignToWholeSecond();
    Expiry() = Now() + 1;
    UIProfitx2* dialog = OpenFromHud(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    StepSeconds(1.0f);
    ASSERT_EQ(Now(), Expiry());
    dialog->Hide();
    dialog->Show();
    ASSERT_TRUE(ChildShows(dialog, "BG/GetBuffBtn"));
    TapIn(dialog, "BG/GetBuffBtn");
    Step(1);
    EXPECT_NEAR(static_cast<double>(Expiry() - Now()), static_cast<double>(Add()), 1.0);
}

TEST_F(UIProfitx2Test, AnAdvertisementNotWatchedGrantsNothing) {
    UseScriptedHost();
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    Expiry() = 0;
    UIProfitx2* dialog = OpenFromHud(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    for (AdAnswer answer : {AdAnswer::Cancelled, AdAnswer::Failed, AdAnswer::NoNetwork}) {
        toastprobe::Dismiss();
        PastAdGuard();
        TapIn(dialog, "BG/GetBuffBtn");
        AnswerAd(answer);
        EXPECT_EQ(Expiry(), 0);
        EXPECT_NE(toastprobe::Shown(), UIProfitx2::kActivatedToast);
        EXPECT_TRUE(dialog->IsShow());
    }
}

}  // namespace
