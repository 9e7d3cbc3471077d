// The drop pie on the real HUD and dialog: once the feature is unlocked the pie lands on the school's
// pie point after DROP_PIE_FIRST_TIME, becomes tappable half a second later, and its dialog pays a
// share of two hours' income, free for the first DROP_PIE_FREE_COUNT pies of the game, then for a
// watched advertisement only.
#include <gtest/gtest.h>

#include <memory>

#include "DialogFixture.h"
#include "data/config/GameConst.h"
#include "engine/runtime/Random.h"
#include "framework/app/App.h"
#include "screens/main/UIDropPie.h"
#include "screens/main/UIRewardBounds.h"

using namespace dialogtest;

namespace {

constexpr int32_t kDropPieFeature = 15;
constexpr int64_t kMinIncome = 1000;

class UIDropPieTest : public DialogFixture {
protected:
    UIDropPieTest() { engine_->SetRandom(std::make_unique<engine::Random>(7u)); }
    UIMain* OpenHudWithPie() {
        UIMain* hud = OpenHud();
        if (!hud) return nullptr;
        Unlock(kDropPieFeature);
        Player().Info()->MinIncome = kMinIncome;
        Player().Info()->DoubleProfitExpireTime = 0;
        return hud;
    }
    // Steps until the pie lies and its tap area is there.
    bool WaitForTappablePie(UIMain* hud) {
        const float limit = static_cast<float>(GameConst::DROP_PIE_FIRST_TIME() + GameConst::DROP_PIE_CD_TIME()) + 2.0f;
        return StepUntil([hud] { return hud->PieClickItem() != nullptr; }, limit);
    }
    UIDropPie* TapPie(UIMain* hud) {
        AssistClickItem* area = hud->PieClickItem();
        if (area == nullptr) return nullptr;
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*area->CachedRect()));
        Step(1);
        UIDropPie* dialog = Panel<UIDropPie>();
        return dialog && dialog->IsShow() ? dialog : nullptr;
    }
    static UIDropPie* OpenDialog() {
        auto* dialog = UIManager::Instance().AddView<UIDropPie>();
        if (!dialog) return nullptr;
        dialog->Init();
        dialog->Show();
        return dialog;
    }
    engine::Decimal Coins() { return Player().Info()->Coin; }
    static int64_t MinBounds() { return static_cast<int64_t>(GameConst::DROP_PIE_BOUNDS_LIMIT()[0] * kMinIncome * 120); }
    static int64_t MaxBounds() { return static_cast<int64_t>(GameConst::DROP_PIE_BOUNDS_LIMIT()[1] * kMinIncome * 120); }
};

TEST_F(UIDropPieTest, ThePieLandsBecomesTappableAndItsFreeRewardPaysAndEndsIt) {
    UIMain* hud = OpenHudWithPie();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->EatFreePieCount = 0;
    ASSERT_TRUE(StepUntil([hud] { return hud->IsDropingPie(); }, GameConst::DROP_PIE_FIRST_TIME() + 1.0f));
    ASSERT_NE(hud->PieObject(), nullptr);
    EXPECT_EQ(&hud->PieObject()->parent()->transform(), GameCtrl::Instance().DropPiePoint());
    EXPECT_EQ(hud->PieClickItem(), nullptr) << "no tap area in the first half second";
    StepSeconds(0.6f);
    UIDropPie* dialog = TapPie(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    EXPECT_TRUE(ChildShows(dialog, "BG/FreeBtn"));
    EXPECT_FALSE(ChildShows(dialog, "BG/EatBtn"));
    const int64_t amount = dialog->BoundsCoin();
    EXPECT_GE(amount, MinBounds());
    EXPECT_LE(amount, MaxBounds());
    EXPECT_EQ(TextIn(dialog->sceneObject(), "BG/BoundsValue"), "+" + std::to_string(amount));
    const engine::Decimal before = Coins();
    TapIn(dialog, "BG/FreeBtn");
    EXPECT_EQ(Coins() - before, engine::Decimal(amount));
    EXPECT_EQ(Player().Info()->EatFreePieCount, 1);
    EXPECT_TRUE(PanelShows<UIRewardBounds>());
    EXPECT_FALSE(dialog->IsShow());
    EXPECT_FALSE(hud->IsDropingPie());
    EXPECT_EQ(hud->PieObject(), nullptr);
    EXPECT_EQ(hud->PieClickItem(), nullptr);
}

// The pie's tap area is a pooled row: at the end it goes back to its pool, not to destruction.
TEST_F(UIDropPieTest, AnUntouchedPieEndsWithItsTimeAndTheNextComesAfterTheWait) {
    UIMain* hud = OpenHudWithPie();
    ASSERT_NE(hud, nullptr) << Errors();
    ASSERT_TRUE(WaitForTappablePie(hud));
    const engine::Ref<engine::SceneObject> area(hud->PieClickItem()->sceneObject());
    ASSERT_TRUE(StepUntil([hud] { return !hud->IsDropingPie(); }, GameConst::DROP_PIE_EFFECT_TIME() + 1.0f));
    EXPECT_EQ(hud->PieObject(), nullptr);
    EXPECT_EQ(hud->PieClickItem(), nullptr);
    Step(5);
    ASSERT_TRUE(area) << "the tap area was destroyed instead of pooled";
    EXPECT_FALSE(area->activeSelf());
    StepSeconds(static_cast<float>(GameConst::DROP_PIE_CD_TIME()) - 1.0f);
    EXPECT_FALSE(hud->IsDropingPie());
    StepSeconds(1.5f);
    EXPECT_TRUE(hud->IsDropingPie());
}

// The free offers last for the whole game: the count is saved, and once used up only the ad remains.
TEST_F(UIDropPieTest, TheFreeOffersAreCountedOverTheWholeGameAndThenOnlyTheAdvertisementPays) {
    UIMain* hud = OpenHudWithPie();
    ASSERT_NE(hud, nullptr) << Errors();
    const int32_t freeCount = GameConst::DROP_PIE_FREE_COUNT();
    Player().Info()->EatFreePieCount = freeCount - 1;
    UIDropPie* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << Errors();
    TapIn(dialog, "BG/CloseBtn");
    EXPECT_EQ(Player().Info()->EatFreePieCount, freeCount - 1) << "a pie closed untaken does not count";
    dialog->Show();
    const int64_t second = dialog->BoundsCoin();
    TapIn(dialog, "BG/FreeBtn");
    EXPECT_EQ(Player().Info()->EatFreePieCount, freeCount);
    engine_->NotifyPause(true);
    Step(1);

    Relaunch();
    engine_->SetRandom(std::make_unique<engine::Random>(8u));
    ASSERT_NE(OpenHudWithPie(), nullptr) << Errors();
    EXPECT_EQ(Player().Info()->EatFreePieCount, freeCount);
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << Errors();
    EXPECT_FALSE(ChildShows(dialog, "BG/FreeBtn"));
    EXPECT_TRUE(ChildShows(dialog, "BG/EatBtn"));
    const int64_t amount = dialog->BoundsCoin();
    EXPECT_NE(amount, second) << "every show draws its own amount";
    const engine::Decimal before = Coins();
    TapIn(dialog, "BG/EatBtn");
    Step(1);  // the desktop host answers at once, in the next frame
    EXPECT_EQ(Coins() - before, engine::Decimal(amount));
    EXPECT_FALSE(dialog->IsShow());
}

TEST_F(UIDropPieTest, AnAdvertisementNotWatchedPaysNothingAndLeavesTheDialogOpen) {
    UseScriptedHost();
    UIMain* hud = OpenHudWithPie();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->EatFreePieCount = GameConst::DROP_PIE_FREE_COUNT();
    UIDropPie* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << Errors();
    const engine::Decimal before = Coins();
    for (AdAnswer answer : {AdAnswer::Cancelled, AdAnswer::NoNetwork}) {
        PastAdGuard();
        TapIn(dialog, "BG/EatBtn");
        AnswerAd(answer);
        EXPECT_EQ(Coins(), before);
        EXPECT_TRUE(dialog->IsShow());
        EXPECT_FALSE(PanelShows<UIRewardBounds>());
    }
}

// The dialog pays after the pie it came from has ended; with double profit the credit doubles.
TEST_F(UIDropPieTest, ADialogLeftOpenPastThePiesEndStillPaysAndDoubleProfitDoublesTheCredit) {
    UIMain* hud = OpenHudWithPie();
    ASSERT_NE(hud, nullptr) << Errors();
    Player().Info()->EatFreePieCount = 0;
    ASSERT_TRUE(WaitForTappablePie(hud));
    UIDropPie* dialog = TapPie(hud);
    ASSERT_NE(dialog, nullptr) << Errors();
    ASSERT_TRUE(StepUntil([hud] { return !hud->IsDropingPie(); }, GameConst::DROP_PIE_EFFECT_TIME() + 1.0f));
    Player().Info()->DoubleProfitExpireTime = App::Instance()->NowUnixTime() + 600;
    Step(1);
    const engine::Decimal before = Coins();
    TapIn(dialog, "BG/FreeBtn");
    EXPECT_EQ(Coins() - before, engine::Decimal(dialog->BoundsCoin() * 2));
    EXPECT_FALSE(hud->IsDropingPie());
}

}  // namespace
