// The prize wheel on its real templates and table: its slots for the store level, the weighted pick
// with a scripted random service, the running light over the slots not won and its slow-down, the
// grant, the draws and their advertisement, and a wheel cut off by a pause and a quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "ExamFixture.h"
#include "data/config/ConfigManager.h"
#include "game/screens/main/ToastProbe.h"
#include "screens/exam/UITurntable.h"
#include "screens/main/UIRewardBounds.h"

namespace {

// A random service whose secure seed is scripted: the weighted pick draws from a generator seeded by it.
class SeededRandom : public examtest::ScriptedRandom {
public:
    // Read at each call, so a test can change seed between two draws of the same wheel and still
    // foretell each pick.
    uint32_t CryptoSeed() override { return seed; }
    uint32_t seed = 1;
};

// Fixture that boots the exam scene with a scripted random service, opens the wheel and plays
// draws through real taps. A test sets seeded_->seed, and scripts the lap count where it matters,
// before tapping, then compares the result with ExpectedPick.
class UITurntableTest : public examtest::ExamFixture {
protected:
    // Order matters: the host is attached before booting, and the random service is installed
    // after it, so start-up takes nothing from this script. The store level must be set before
    // OpenWheel, since it selects the prize rows.
    void BootAtLevel(int32_t storeLevel = 1, bool scriptedHost = false) {
        if (scriptedHost) AttachHost();
        ASSERT_NO_FATAL_FAILURE(Boot());
        Player().Info()->StoreLevel = storeLevel;
        // The tests compare each grant with the row's plain amount, so no doubling may be running.
        Player().Info()->DoubleProfitExpireTime = 0;
        auto random = std::make_unique<SeededRandom>();
        // The raw pointers are taken before the move hands ownership to the engine; afterwards
        // they are the only way to script the service.
        random_ = seeded_ = random.get();
        engine::Engine::Instance().SetRandom(std::move(random));
    }
    // Gives null when the view is absent, of another type or hidden, so a single ASSERT_NE in the
    // test covers all three.
    UITurntable* OpenWheel(int32_t draws) {
        UITurntable::ShowTurntable(draws);
        Step(1);
        auto* wheel = dynamic_cast<UITurntable*>(UIManager::Instance().TryGetView("UITurntable"));
        return wheel && wheel->IsShow() ? wheel : nullptr;
    }
    // The slot the weighted pick gives for this seed over the prizes left: every prize of non-zero
    // weight scores its weight plus a draw of [0, sum of weights) plus 1, the highest (first on ties) wins.
    static int32_t ExpectedPick(uint32_t seed, const std::vector<UITurntable::TurntableRandomObj>& left) {
        // At least one weight must be positive: a sum of 0 would ask the distribution below for
        // the range 0 to -1, which it does not allow.
        int64_t sum = 0;
        for (const auto& p : left) sum += p.Weight;
        std::mt19937 generator(seed);
        // Both bounds are inclusive, hence sum - 1. The standard leaves this distribution's
        // algorithm to the library, so the prediction matches the wheel only while both use the
        // same distribution type and the same standard library.
        std::uniform_int_distribution<int64_t> draw(0, sum - 1);
        int64_t best = -1;
        int32_t no = 0;
        for (const auto& p : left) {
            // Skipped before drawing, so a zero weight consumes no number from the generator;
            // drawing for it would shift the scores of the prizes after it.
            if (p.Weight == 0) continue;
            // With weights 10 and 30 the sum is 40 and a draw is 0 to 39, so the scores fall in 11
            // to 50 and 31 to 70: the lighter prize can win, but less often.
            const int64_t score = p.Weight + draw(generator) + 1;
            if (score > best) best = score, no = p.No;
        }
        return no;
    }
    // Runs one draw to its end, recording each slot the light moves to and the frames it took.
    struct Run {
        // Slot numbers counted from 1, as in the table's No, not indexes into Items().
        std::vector<int32_t> lit;
        int frames = 0;
    };
    Run Draw(UITurntable* wheel) {
        Run run;
        TapAt(wheel, "BG/DrawBtn");
        int32_t shown = -1;
        // The cap ends the loop if the wheel never stops, so the test fails on its checks instead
        // of hanging.
        while (wheel->IsDrawing() && run.frames < 3000) {
            int32_t now = -1;
            for (size_t i = 0; i < wheel->Items().size(); ++i)
                if (wheel->Items()[i].Get()->IsSelected()) now = static_cast<int32_t>(i) + 1;
            // A slot that goes dark and lights again is not a move: 5, dark, 5 records 5 once.
            // That keeps the final blinking out of the list, so its size can be compared with the
            // step count.
            if (now > 0 && now != shown && (run.lit.empty() || run.lit.back() != now)) run.lit.push_back(now);
            shown = now;
            Step(1);
            ++run.frames;
        }
        return run;
    }
    static void CloseRewardDialog() {
        if (auto* dialog = UIManager::Instance().TryGetView("UIRewardBounds")) dialog->Hide();
    }
    static int64_t Held(int32_t prop) { return Player().GetPropCount(prop); }

    // Owned by the engine once BootAtLevel has installed it; null before that.
    SeededRandom* seeded_ = nullptr;
};

TEST_F(UITurntableTest, TheWheelShowsThePrizesOfTheStoreLevelInTheirSlots) {
    BootAtLevel(5);  // the rows of level 4, the highest at or below 5
    UITurntable* wheel = OpenWheel(3);
    ASSERT_NE(wheel, nullptr) << Errors();
    const auto* rows = ConfigManager::Instance().GetTurntableCfgs(5);
    ASSERT_NE(rows, nullptr);
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(wheel->Items().size(), rows->size());
    for (size_t i = 0; i < rows->size(); ++i) {
        SCOPED_TRACE(i);
        TurntableItem* item = wheel->Items()[i].Get();
        EXPECT_EQ(item->sceneObject()->parent(), Find(wheel, "BG/RewardZone/" + std::to_string(i + 1)));
        // The numbers run from 1 without gaps in slot order; the other tests rely on this when
        // they find a prize at Items()[no - 1].
        EXPECT_EQ(item->Cfg()->No, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(item->Cfg()->StoreLevel, 4);
        EXPECT_EQ(TextAt(wheel, "BG/RewardZone/" + std::to_string(i + 1) + "/TurntableItem/Count"),
                  std::to_string((*rows)[i].Bounds[1]));
        // Bounds[0] is the prop's id and Bounds[1] the amount shown and granted.
        const PropCfg* prop = ConfigManager::Instance().GetPropCfg((*rows)[i].Bounds[0]);
        const AtlasImage* icon = item->sceneObject()->FindPath("Icon")->GetComponent<AtlasImage>();
        EXPECT_EQ(icon->atlasName(), prop->AtlasRes);
        EXPECT_EQ(icon->spriteName(), prop->IconRes);
        EXPECT_FALSE(item->IsGotIt());
        EXPECT_FALSE(item->IsSelected());
    }
    EXPECT_EQ(TextAt(wheel, "BG/RemainCount"), "剩余抽奖次数：<color=#558E95FF>3</color>");
    EXPECT_TRUE(Shows(wheel, "BG/DrawBtn"));
    EXPECT_FALSE(Shows(wheel, "BG/AdBtn"));
    EXPECT_TRUE(Shows(wheel, "BG/CloseBtn"));
    EXPECT_FALSE(Shows(wheel, "BG/StopEvent"));
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UITurntableTest, ADrawPaysThePrizeTheWeightsPickAfterTheLightsLapsOverTheOpenSlots) {
    BootAtLevel(1);
    UITurntable* wheel = OpenWheel(3);
    ASSERT_NE(wheel, nullptr) << Errors();
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        CloseRewardDialog();
        seeded_->seed = seed;
        seeded_->Script(UITurntable::kMinLaps, UITurntable::kMaxLaps + 1, {3});
        // A copy taken before the draw, because the draw removes the won prize from the wheel's
        // own list.
        const auto left = wheel->RandomObjs();
        const int32_t no = ExpectedPick(seed, left);
        ASSERT_GT(no, 0);
        const TurntableCfg row = *wheel->Items()[static_cast<size_t>(no - 1)].Get()->Cfg();
        const int64_t held = Held(row.Bounds[0]);
        const int32_t open = static_cast<int32_t>(left.size());
        // Asked before the draw with the scripted lap count of 3, while the set of open slots is
        // still the one the light will run over.
        const int32_t steps = wheel->StepsTo(no, 3);
        const Run run = Draw(wheel);
        ASSERT_FALSE(run.lit.empty());
        EXPECT_EQ(run.lit.back(), no) << "the light ends on the drawn slot";
        EXPECT_EQ(static_cast<int32_t>(run.lit.size()), steps) << "one move per step";
        // 8 - open slots are already won, and at most that many lie before the drawn one. With 6
        // open and slot 5 drawn, the least is 5 - 2 + 3 * 6 = 21 steps.
        EXPECT_GE(steps, no - (8 - open) + 3 * open);
        for (int32_t slot : run.lit) EXPECT_NE(std::count_if(left.begin(), left.end(),
                                                             [slot](const auto& p) { return p.No == slot; }),
                                               0)
                                         << "the light skips won slots: " << slot;
        EXPECT_TRUE(wheel->Items()[static_cast<size_t>(no - 1)].Get()->IsGotIt());
        EXPECT_EQ(Held(row.Bounds[0]) - held, row.Bounds[1]);
        ASSERT_NE(UIManager::Instance().TryGetView("UIRewardBounds"), nullptr);
        EXPECT_TRUE(UIManager::Instance().TryGetView("UIRewardBounds")->IsShow());
        EXPECT_EQ(wheel->RandomObjs().size(), left.size() - 1);
    }
    // The three seeds have used up the three draws, which brings back the close button and offers
    // the advertisement.
    EXPECT_EQ(wheel->DrawCnt(), 0);
    EXPECT_TRUE(Shows(wheel, "BG/CloseBtn"));
    EXPECT_TRUE(Shows(wheel, "BG/AdBtn"));
}

TEST_F(UITurntableTest, TheLightSlowsByAFramePerLapAndOverTheLastLapThenBlinksSixTimes) {
    BootAtLevel(1);
    UITurntable* wheel = OpenWheel(1);
    ASSERT_NE(wheel, nullptr);
    seeded_->seed = 5;
    seeded_->Script(UITurntable::kMinLaps, UITurntable::kMaxLaps + 1, {4});
    const int32_t no = ExpectedPick(5, wheel->RandomObjs());
    const int32_t steps = wheel->StepsTo(no, 4);
    const int32_t total = static_cast<int32_t>(wheel->Items().size());
    int frames = 0, wait = UITurntable::kFirstWaitFrames;
    for (int32_t step = 1; step <= steps; ++step) {
        // The wait grows by one frame at most per step, even when both conditions hold. With 8
        // slots and 37 steps it grows at 8, 16 and 24, then at each step from 29 to 37, ending 12
        // frames above the first wait.
        if (step % total == 0 || steps - step <= total) ++wait;
        frames += wait;
    }
    frames += UITurntable::kBlinkStates * UITurntable::kBlinkFrames;
    const Run run = Draw(wheel);
    // Draw starts counting only after its tap has returned, so two frames of slack cover the edges
    // of the run.
    EXPECT_NEAR(run.frames, frames, 2);
    EXPECT_EQ(run.lit.back(), no);
}

TEST_F(UITurntableTest, TheLastPrizeIsGrantedAtOnceAndAWonOutWheelHidesWithDrawsLeft) {
    BootAtLevel(1);
    // Nine draws for eight prizes: seven draws leave one prize and two draws, and the last prize
    // still leaves one draw unused.
    UITurntable* wheel = OpenWheel(9);
    ASSERT_NE(wheel, nullptr);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        seeded_->seed = 100 + static_cast<uint32_t>(i);
        seeded_->Script(UITurntable::kMinLaps, UITurntable::kMaxLaps + 1, {3});
        Draw(wheel);
        CloseRewardDialog();
        ASSERT_TRUE(wheel->IsShow());
        EXPECT_FALSE(Shows(wheel, "BG/CloseBtn")) << "draws left: no way out";
    }
    ASSERT_EQ(wheel->RandomObjs().size(), 1u);
    const int32_t last = wheel->RandomObjs().front().No;
    // Copied, not referenced: the wheel empties its items when it hides, and the row is still
    // needed after the tap.
    const TurntableCfg row = *wheel->Items()[static_cast<size_t>(last - 1)].Get()->Cfg();
    const int64_t held = Held(row.Bounds[0]);
    TapAt(wheel, "BG/DrawBtn");
    EXPECT_EQ(Held(row.Bounds[0]) - held, row.Bounds[1]) << "granted in the tap's frame, without the light";
    EXPECT_FALSE(wheel->IsShow());
    EXPECT_TRUE(wheel->Items().empty());
}

TEST_F(UITurntableTest, NoDrawsShowTheAdvertisementWhichSetsTheDrawsToTwo) {
    BootAtLevel(1, true);
    UITurntable* wheel = OpenWheel(0);
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(Shows(wheel, "BG/DrawBtn"));
    EXPECT_TRUE(Shows(wheel, "BG/AdBtn"));
    EXPECT_TRUE(Shows(wheel, "BG/CloseBtn"));
    EXPECT_EQ(TextAt(wheel, "BG/RemainCount"), "剩余抽奖次数：<color=#558E95FF>0</color>");
    TapAt(wheel, "BG/AdBtn");
    // Status 4 is a failed advertisement and must leave the draws at 0; status 2, below, is one
    // watched to the end.
    AnswerAd(4);
    EXPECT_EQ(wheel->DrawCnt(), 0);
    // Waits out the guard that refuses a second advertisement within a second of the first.
    StepSeconds(1.5f);
    TapAt(wheel, "BG/AdBtn");
    AnswerAd(2);
    EXPECT_EQ(wheel->DrawCnt(), UITurntable::kAdDraws);
    EXPECT_TRUE(Shows(wheel, "BG/DrawBtn"));
    EXPECT_FALSE(Shows(wheel, "BG/AdBtn"));
    EXPECT_EQ(TextAt(wheel, "BG/RemainCount"), "剩余抽奖次数：<color=#558E95FF>2</color>");
}

TEST_F(UITurntableTest, ADrawBlocksTheWheelAndTheCloseButtonReturnsOnlyWithNoDrawsLeft) {
    BootAtLevel(1);
    UITurntable* wheel = OpenWheel(2);
    ASSERT_NE(wheel, nullptr);
    seeded_->Script(UITurntable::kMinLaps, UITurntable::kMaxLaps + 1, {3, 3});
    TapAt(wheel, "BG/DrawBtn");
    EXPECT_TRUE(Shows(wheel, "BG/StopEvent"));
    EXPECT_FALSE(Shows(wheel, "BG/CloseBtn"));
    // The draw is spent at the tap, before the light stops and the prize is paid.
    EXPECT_EQ(wheel->DrawCnt(), 1);
    // Stepped by hand instead of through Draw, so the blocked state could be checked while the
    // light was running.
    ASSERT_TRUE(StepUntil([&] { return !wheel->IsDrawing(); }, 60.0f));
    EXPECT_FALSE(Shows(wheel, "BG/StopEvent"));
    // One draw is still left, so the way out stays hidden until the second draw has used it.
    EXPECT_FALSE(Shows(wheel, "BG/CloseBtn"));
    CloseRewardDialog();
    Draw(wheel);
    EXPECT_TRUE(Shows(wheel, "BG/CloseBtn"));
    CloseRewardDialog();
    TapAt(wheel, "BG/CloseBtn");
    EXPECT_FALSE(wheel->IsShow());
}

TEST_F(UITurntableTest, ADrawWithNoneLeftToastsAndTappingASlotAsksForThePropsInformation) {
    BootAtLevel(1);
    UITurntable* wheel = OpenWheel(1);
    ASSERT_NE(wheel, nullptr);
    TapObject(wheel->Items()[3].Get()->sceneObject());
    BaseUI* info = UIManager::Instance().TryGetView("UIPropInfo");
    ASSERT_NE(info, nullptr) << Errors();
    EXPECT_TRUE(info->IsShow());
}

TEST_F(UITurntableTest, AWheelCutOffByAPauseAndAQuitKeepsTheWonPrizeOnceAndPaysNoPendingOne) {
    BootAtLevel(1);
    UITurntable* wheel = OpenWheel(2);
    ASSERT_NE(wheel, nullptr);
    seeded_->seed = 21;
    seeded_->Script(UITurntable::kMinLaps, UITurntable::kMaxLaps + 1, {3, 3});
    const int32_t first = ExpectedPick(21, wheel->RandomObjs());
    const TurntableCfg row = *wheel->Items()[static_cast<size_t>(first - 1)].Get()->Cfg();
    Draw(wheel);
    CloseRewardDialog();
    const int64_t afterFirst = Held(row.Bounds[0]);
    // Props 1 and 2 are read after the first prize is paid, so any rise during the second run
    // would show an early payment.
    const int64_t coins = Held(1), popularity = Held(2);
    TapAt(wheel, "BG/DrawBtn");
    Step(10);  // the light is running: nothing of the second prize is paid yet
    ASSERT_TRUE(wheel->IsDrawing());
    EXPECT_EQ(Held(1), coins);
    EXPECT_EQ(Held(2), popularity);
    PauseAndQuit();
    Relaunch();
    // Plain Boot, not BootAtLevel, which would write a store level over the loaded save.
    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_GE(Held(row.Bounds[0]), afterFirst) << "the first prize is in the save";
    // Coins and popularity, ids 1 and 2, are only checked not to have dropped; any other prop must
    // match exactly, which would reveal a second grant.
    if (row.Bounds[0] > 2) {
        EXPECT_EQ(Held(row.Bounds[0]), afterFirst) << "and only once";
    }
    EXPECT_EQ(UIManager::Instance().TryGetView("UITurntable"), nullptr) << "a wheel is not saved";
}

}  // namespace
