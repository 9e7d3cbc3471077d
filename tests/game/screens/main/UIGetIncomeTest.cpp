// The income dialog on its real template: opened from the HUD's reception item or by itself after a
// relaunch with time away, it pays the waiting income once, or twice over for a watched advertisement;
// the auto-opened one leads on to the sign-in check however it closes.
#include <gtest/gtest.h>

#include <memory>

#include "DialogFixture.h"
#include "engine/runtime/Clock.h"
#include "framework/app/App.h"
#include "screens/exam/UISignIn.h"
#include "screens/main/UIGetIncome.h"

using namespace dialogtest;

namespace {

constexpr std::string_view kReception = "Center/ReceptionItem";

class UIGetIncomeTest : public DialogFixture {
protected:
    UIMain* OpenHudWithIncome(int64_t income) {
        UIMain* hud = OpenHud();
        if (!hud) return nullptr;
        Player().Info()->SustainableIncome = income;
        Unlock(UISignIn::kSystemId);  // the sign-in check opens the dialog when it runs
        Broadcast(PEvent::SustainableIncomeValueChanged);
        Step(1);
        return hud;
    }
    UIGetIncome* TapReception(UIMain* hud) {
        Tap(hud, kReception);
        UIGetIncome* dialog = Panel<UIGetIncome>();
        return dialog && dialog->IsShow() ? dialog : nullptr;
    }
    engine::Decimal Coins() { return Player().Info()->Coin; }
    // Whether the sign-in check opened the daily sign-in since the last look; it is closed again.
    static bool SignInOpened() {
        auto* signIn = UIManager::Instance().TryGetView<UISignIn>();
        const bool shown = signIn && signIn->IsShow();
        if (shown) signIn->Hide();
        return shown;
    }
    void SetClockAt(int64_t unixSeconds) {
        engine_->SetClock(std::make_unique<engine::SimulatedClock>(unixSeconds * 1000));
    }
};

TEST_F(UIGetIncomeTest, TheGetButtonPaysTheWaitingIncomeOnceAndTheAdvertisementTwice) {
    struct Case {
        std::string_view button;
        int64_t paid;
    };
    for (const Case& c : {Case{"BG/GetBtn", 1250}, Case{"BG/AdBtn", 1250 * UIGetIncome::kAdMultiple}}) {
        SCOPED_TRACE(std::string(c.button));
        Relaunch();
        UIMain* hud = OpenHudWithIncome(1250);
        ASSERT_NE(hud, nullptr) << Errors();
        Player().Info()->DoubleProfitExpireTime = 0;
        UIGetIncome* dialog = TapReception(hud);
        ASSERT_NE(dialog, nullptr) << Errors();
        EXPECT_EQ(TextIn(dialog->sceneObject(), "BG/IncomeText"), "+1250");
        EXPECT_FALSE(dialog->IsAutoOpened());
        const engine::Decimal before = Coins();
        TapIn(dialog, c.button);
        Step(2);  // the desktop host answers an advertisement at once, in the next frame
        EXPECT_EQ(Coins() - before, engine::Decimal(c.paid));
        EXPECT_EQ(Player().Info()->SustainableIncome, 0);
        EXPECT_FALSE(Shows(hud, kReception)) << "the HUD's reception figure goes with the income";
        EXPECT_FALSE(dialog->IsShow());
        EXPECT_FALSE(SignInOpened()) << "only the auto-opened dialog leads to the sign-in";
    }
}

TEST_F(UIGetIncomeTest, TheCollectedIncomeIsNotDoubledByARunningDoubleProfit) {
    UIMain* hud = OpenHudWithIncome(400);
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->DoubleProfitExpireTime = App::Instance()->NowUnixTime() + 600;
    Step(1);
    UIGetIncome* dialog = TapReception(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    const engine::Decimal before = Coins();
    TapIn(dialog, "BG/GetBtn");
    EXPECT_EQ(Coins() - before, engine::Decimal(400));
}

// The player leaves for 45 minutes: the offline catch-up fills the reception, the after-loading step
// opens the dialog by itself, and it pays what waited; closing it then leads on to the sign-in check.
TEST_F(UIGetIncomeTest, AfterARelaunchWithTimeAwayTheDialogOpensByItselfAndPaysWhatWaited) {
    constexpr int64_t kLeft = 1'780'000'000;
    SetClockAt(kLeft);
    ASSERT_NE(OpenHud(), nullptr) << Errors();
    PlayerProperty& info = *Player().Info();
    info.MinIncome = 100;
    info.SustainableIncomeLimit = 5000;  // the dialog opens from 4000 on (SUSTAINABLEINCOMESHOW 80 %)
    info.SustainableIncome = 0;
    engine_->NotifyPause(true);  // leaving the game saves the time it was left
    Step(1);
    const int64_t leftAt = Player().Info()->OutlineTimeUnix;

    Relaunch();
    SetClockAt(leftAt + 45 * 60);
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    EXPECT_EQ(Player().Info()->SustainableIncome, 4500);
    Unlock(UISignIn::kSystemId);
    UIMain::IS_SHOWED_CALENDAR = true;  // no opening sign in this run
    hud->AfterLoading();
    Step(1);
    UIGetIncome* dialog = Panel<UIGetIncome>();
    ASSERT_TRUE(dialog && dialog->IsShow()) << Errors();
    EXPECT_TRUE(dialog->IsAutoOpened());
    EXPECT_EQ(TextIn(dialog->sceneObject(), "BG/IncomeText"), "+4500");
    const engine::Decimal before = Coins();
    TapIn(dialog, "BG/GetBtn");
    EXPECT_EQ(Coins() - before, engine::Decimal(4500));
    EXPECT_TRUE(SignInOpened()) << "the sign-in check follows the auto-opened dialog";
}

TEST_F(UIGetIncomeTest, TheAutoOpenedDialogClosedWithoutCollectingStillLeadsToTheSignInCheck) {
    UIMain* hud = OpenHudWithIncome(900);
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->SustainableIncomeLimit = 1000;
    UIMain::IS_SHOWED_CALENDAR = true;
    hud->AfterLoading();
    Step(1);
    UIGetIncome* dialog = Panel<UIGetIncome>();
    ASSERT_TRUE(dialog && dialog->IsShow()) << Errors();
    TapIn(dialog, "BG/CloseBtn");
    EXPECT_FALSE(dialog->IsShow());
    EXPECT_EQ(Player().Info()->SustainableIncome, 900) << "the income stays waiting";
    EXPECT_TRUE(SignInOpened());

    Tap(hud, kReception);  // the same dialog from the HUD: not automatic this time
    ASSERT_TRUE(dialog->IsShow());
    TapIn(dialog, "BG/CloseBtn");
    EXPECT_FALSE(SignInOpened());
}

TEST_F(UIGetIncomeTest, ItsHiddenTextFollowsTheWaitingIncome) {
    UIMain* hud = OpenHudWithIncome(10);
    ASSERT_NE(hud, nullptr) << Errors();
    UIGetIncome* dialog = TapReception(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    TapIn(dialog, "BG/CloseBtn");
    Player().Info()->SustainableIncome = 70;
    Broadcast(PEvent::SustainableIncomeValueChanged);
    EXPECT_EQ(TextIn(dialog->sceneObject(), "BG/IncomeText"), "+70");
}

TEST_F(UIGetIncomeTest, AnAdvertisementNotWatchedPaysNothingAndLeavesTheDialogOpen) {
    UseScriptedHost();
    UIMain* hud = OpenHudWithIncome(1250);
    ASSERT_NE(hud, nullptr) << Errors();
    UIGetIncome* dialog = TapReception(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    const engine::Decimal before = Coins();
    for (AdAnswer answer : {AdAnswer::Cancelled, AdAnswer::NoNetwork}) {
        PastAdGuard();
        TapIn(dialog, "BG/AdBtn");
        AnswerAd(answer);
        EXPECT_EQ(Coins(), before);
        EXPECT_EQ(Player().Info()->SustainableIncome, 1250);
        EXPECT_TRUE(dialog->IsShow());
    }
    PastAdGuard();
    TapIn(dialog, "BG/AdBtn");
    AnswerAd(AdAnswer::Watched);
    EXPECT_EQ(Coins() - before, engine::Decimal(2500));
    EXPECT_FALSE(dialog->IsShow());
}

}  // namespace
