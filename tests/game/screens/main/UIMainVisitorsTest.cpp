// The angel and the magneto king on the real HUD: each arrives after its first wait once its feature is
// unlocked, the angel pays coins per tap up to her count and leaves, the king slows the school until
// tapped away, and his arrival chases the angel off at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DialogFixture.h"
#include "data/config/GameConst.h"
#include "engine/runtime/Random.h"

using namespace dialogtest;

namespace {

// Unlocks a visitor's feature, runs the clock until the visitor shows, then taps or waits and
// checks the speech text, the coins and the game speed. Waiting times and limits come from
// GameConst, so the tests follow a change in balance. Unlocking starts a visitor's first
// countdown, which makes the order and timing of the unlocks decide who arrives when. Leaving
// takes time: the text changes first, and the visitor is gone about two seconds later.
constexpr int32_t kAngelFeature = 10;
constexpr int32_t kKingFeature = 14;
// A known base income, so the bounds on the angel's payments can be worked out.
constexpr int64_t kMinIncome = 1000;
constexpr std::string_view kAngelMoving = "AboveCenter/Angel/Moving";
constexpr std::string_view kKingMoving = "AboveCenter/MagnetoKing/Moving";

class UIMainVisitorsTest : public DialogFixture {
protected:
    // A fixed seed makes random amounts and durations repeat from run to run. The constructor runs
    // before SetUp, so the generator is in place before the HUD opens.
    UIMainVisitorsTest() { engine_->SetRandom(std::make_unique<engine::Random>(11u)); }
    UIMain* OpenHudWithIncome() {
        UIMain* hud = OpenHud();
        // Set after opening, and only when that succeeded; the caller still has to check the
        // pointer.
        if (hud) Player().Info()->MinIncome = kMinIncome;
        return hud;
    }
    std::string Tips(UIMain* hud, std::string_view moving) {
        return TextIn(hud->sceneObject(), std::string(moving) + "/Tips/Content");
    }
    engine::Decimal Coins() { return Player().Info()->Coin; }
    float Speed() { return Player().RuntimeInfo()->GameSpeed; }
};

TEST_F(UIMainVisitorsTest, TheAngelPaysEachTapUpToHerCountAndThenLeaves) {
    UIMain* hud = OpenHudWithIncome();
    ASSERT_NE(hud, nullptr) << Errors();
    StepSeconds(5.0f);
    EXPECT_FALSE(hud->IsAngelShowing()) << "a locked feature does not count down";
    Unlock(kAngelFeature);
    ASSERT_TRUE(StepUntil([hud] { return hud->IsAngelShowing(); }, GameConst::ANGEL_FIRST_CD_TIME() + 1.0f));
    EXPECT_EQ(Tips(hud, kAngelMoving), "点我呀");
    StepSeconds(1.1f);  // her entry
    const int32_t max = GameConst::ANGEL_CLICK_MAX_COUNT();
    const auto& limits = GameConst::ANGEL_BOUNDS_LIMITS();
    for (int32_t tap = 1; tap <= max; ++tap) {
        SCOPED_TRACE(tap);
        // Read anew for each tap, so the bounds apply to one payment and not to the running total.
        const engine::Decimal before = Coins();
        Tap(hud, kAngelMoving);
        const engine::Decimal paid = Coins() - before;
        // Both bounds are inclusive and rounded down: limits of 0.25 and 1.5 with an income of
        // 1000 allow 250 to 1500 coins a tap.
        EXPECT_GE(paid, engine::Decimal(static_cast<int64_t>(std::floor(limits[0] * kMinIncome))));
        EXPECT_LE(paid, engine::Decimal(static_cast<int64_t>(std::floor(limits[1] * kMinIncome))));
    }
    EXPECT_EQ(Tips(hud, kAngelMoving), "没钱啦，溜了溜了");
    const engine::Decimal after = Coins();
    Tap(hud, kAngelMoving);
    EXPECT_EQ(Coins(), after) << "taps beyond the count pay nothing";
    StepSeconds(2.2f);
    EXPECT_FALSE(hud->IsAngelShowing());
}

TEST_F(UIMainVisitorsTest, AnAngelNotTappedLeavesWhenHerStayRunsOut) {
    UIMain* hud = OpenHudWithIncome();
    ASSERT_NE(hud, nullptr) << Errors();
    Unlock(kAngelFeature);
    ASSERT_TRUE(StepUntil([hud] { return hud->IsAngelShowing(); }, GameConst::ANGEL_FIRST_CD_TIME() + 1.0f));
    // Index 1 is the longest stay, so waiting that long plus a second covers whatever length was
    // drawn.
    const float stayMax = static_cast<float>(GameConst::ANGEL_EFFECT_TIME()[1]);
    ASSERT_TRUE(StepUntil([&] { return Tips(hud, kAngelMoving) == "都不点我，讨厌，溜了~"; }, stayMax + 1.0f));
    ASSERT_TRUE(StepUntil([hud] { return !hud->IsAngelShowing(); }, 2.5f));
    EXPECT_FALSE(Shows(hud, "AboveCenter/Angel/Moving/Tips"));
}

// The angel is unlocked so that she arrives a second before the king: his arrival sends her away.
TEST_F(UIMainVisitorsTest, TheKingChasesTheAngelSlowsTheSchoolAndLeavesWhenTappedEnough) {
    UIMain* hud = OpenHudWithIncome();
    ASSERT_NE(hud, nullptr) << Errors();
    Unlock(kKingFeature);
    const float kingAt = static_cast<float>(GameConst::MAGNETOKING_FIRST_CD_TIME());
    // With first waits of 60 for the king and 20 for the angel, this steps 39 seconds. The angel,
    // unlocked then, is due at 59 and the king at 60.
    StepSeconds(kingAt - static_cast<float>(GameConst::ANGEL_FIRST_CD_TIME()) - 1.0f);
    Unlock(kAngelFeature);
    const float speedBefore = Speed();
    ASSERT_TRUE(StepUntil([hud] { return hud->IsAngelShowing(); }, 62.0f));
    ASSERT_TRUE(StepUntil([hud] { return hud->IsMagnetoKingShowing(); }, 2.0f));
    EXPECT_EQ(Tips(hud, kAngelMoving), "大坏蛋来啦，先溜了！");
    EXPECT_EQ(Tips(hud, kKingMoving), "我来啦！颤抖吧！哈哈哈！");
    // The slowdown reaches the game speed on the next frame, so one step is needed before reading
    // it.
    Step(1);
    EXPECT_NEAR(Speed(), speedBefore - GameConst::MAGNETOKING_MAKE_SLOW_SPEED(), 1e-4f);
    EXPECT_TRUE(Shows(hud, "AboveCenter/ScreenEffectMK"));
    StepSeconds(2.2f);
    EXPECT_FALSE(hud->IsAngelShowing()) << "she left at once";

    // Gives the boost time to spend, so that holding the button has an effect.
    Player().Info()->BoostTime = 10.0f;
    Press(hud, "Bottom/BoostBtn");
    EXPECT_FALSE(Shows(hud, "AboveCenter/ScreenEffectMK")) << "the king's glow gives way to the boost's";
    Release();
    EXPECT_TRUE(Shows(hud, "AboveCenter/ScreenEffectMK"));

    for (int32_t tap = 0; tap < GameConst::MAGNETOKING_CLICK_MAX_COUNT(); ++tap) Tap(hud, kKingMoving);
    EXPECT_EQ(Tips(hud, kKingMoving), "哼！我还会回来的！");
    // As on his arrival, the speed is read a frame later. It returns as soon as he is beaten,
    // while he is still on his way out.
    Step(1);
    EXPECT_NEAR(Speed(), speedBefore, 1e-4f);
    StepSeconds(2.2f);
    EXPECT_FALSE(hud->IsMagnetoKingShowing());
    EXPECT_FALSE(Shows(hud, "AboveCenter/ScreenEffectMK"));
}

}  // namespace
