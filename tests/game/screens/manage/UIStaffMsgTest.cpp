// The staff pop-up on its real template and the real staff table: hiring, levelling up with its
// cool-down while the clock moves on, the advertisements that end the cool-down or make up a small
// shortfall, the refusals, the maximum level, the save after a restart, and the mask that gives the
// pop-up back while it holds a pooled finger.
#include <gtest/gtest.h>

#include <string>

#include "data/config/ConfigManager.h"
#include "engine/ui/Slider.h"
#include "screens/manage/UIStaffMsg.h"
#include "StaffFixture.h"

namespace {

constexpr int32_t kWang = 1;   // hired from the first start; level 1 costs 300 and cools 10 s
constexpr int32_t kLi = 2;     // hired for 800 with popularity 30
constexpr int32_t kZhang = 3;  // hired at store level 2
// This type and the next are put to work by writing their level. Each has its own work line: a
// rest countdown here, a repair count there.
constexpr int32_t kMarmot = 101;
constexpr int32_t kRepairMan = 102;

// A test sets the coins, level and popularity first and then opens the pop-up, since it fills
// itself from the player data. After a tap, the toast, the staff state and the texts are checked
// together, so that what is shown and what is stored cannot drift apart.
class UIStaffMsgTest : public stafftest::StaffFixture {
protected:
    // ASSERT_NE cannot be used in a function that returns a value, so a failed opening is only
    // recorded here and the caller has to check for null.
    UIStaffMsg* OpenFor(int32_t type) {
        UIStaffMsg* pop = Open<UIStaffMsg>({type});
        EXPECT_NE(pop, nullptr) << Errors();
        return pop;
    }
    // Dereferenced unchecked, so the type must have a staff entry. The reference is to the live
    // state: writing to it changes the player data but raises no event, and an open pop-up does
    // not learn of it.
    static StaffProperty& State(int32_t type) { return *Player().GetStaffProperty(type); }
    bool Shows(UIStaffMsg* pop, std::string_view path) { return ShowsAt(pop->sceneObject(), path); }
    std::string Text(UIStaffMsg* pop, std::string_view path) { return TextAt(pop->sceneObject(), path); }
    // An earlier toast is dismissed first, so that the one read after the tap was raised by that
    // tap.
    void Tap(UIStaffMsg* pop, std::string_view path) {
        toastprobe::Dismiss();
        TapAt(pop->sceneObject(), path);
    }
    // A missing object or slider gives -1, which lies outside the 0 to 1 of a real share, so the
    // comparison fails cleanly instead of crashing.
    static float SliderValue(UIStaffMsg* pop) {
        engine::SceneObject* obj = pop->sceneObject()->FindPath("BG/Qualifications/BG/FillImage");
        return obj && obj->GetComponent<engine::Slider>() ? obj->GetComponent<engine::Slider>()->value() : -1.0f;
    }
};

TEST_F(UIStaffMsgTest, HiringWithCoinsPaysRowZeroAndStartsNoCoolDown) {
    Boot();
    SetCoins(1000);
    // Well above the 30 this type asks for, so the condition counts as met and shows its blue
    // mark.
    Player().Info()->Popularity = 100;
    UIStaffMsg* pop = OpenFor(kLi);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(Shows(pop, "BG/GetButton"));
    EXPECT_EQ(Text(pop, "BG/GetButton/CostText"), "800");
    EXPECT_FALSE(Shows(pop, "BG/LevelUpButton"));
    // Before the hire the current level block already tells what level 1 brings, so there is no
    // next level to show.
    EXPECT_FALSE(Shows(pop, "BG/StaffLevelMsg/NextLevel"));
    EXPECT_FALSE(Shows(pop, "BG/StaffMsg/RestText"));
    EXPECT_EQ(Text(pop, "BG/StaffMsg/LevelText"), "Lv.1") << "an unhired type shows its first level";
    EXPECT_EQ(Text(pop, "BG/StaffLevelMsg/CurrentLevel/RewardText"), "+5");
    EXPECT_EQ(Text(pop, "BG/StaffLevelMsg/CurrentLevel/Des"), "考试通过率+12%");
    EXPECT_EQ(Text(pop, "BG/Condition/Text"), ConfigManager::Instance().GetConditionString(10));
    EXPECT_EQ(SpriteAt(pop->sceneObject(), "BG/Condition/Image"), "lansedian");
    EXPECT_TRUE(Shows(pop, "BG/CloseTips"));
    ASSERT_NE(pop->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(pop->BlackMaskImage()->color().a, UIStaffMsg::kMaskAlpha);
    Screenshot("UIStaffMsg-hire");

    Tap(pop, "BG/GetButton");
    EXPECT_EQ(toastprobe::Shown(), "招募成功");
    EXPECT_EQ(State(kLi).Level, 1);
    // 1000 coins less the price of 800. The popularity likewise goes from 100 to 110.
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Player().Info()->Popularity, 110);
    EXPECT_LE(State(kLi).LevelUpTime, Now()) << "a hire with coins starts no cool-down";
    EXPECT_FALSE(Shows(pop, "BG/GetButton"));
    EXPECT_TRUE(Shows(pop, "BG/LevelUpButton"));
    // The hire used row 0; the price now comes from row 1, the row of the level just reached.
    EXPECT_EQ(Text(pop, "BG/LevelUpButton/CostText"), "500");
    EXPECT_TRUE(Shows(pop, "BG/StaffLevelMsg/NextLevel"));
    EXPECT_EQ(Text(pop, "BG/StaffLevelMsg/NextLevel/RewardText"), "+8");
    EXPECT_EQ(Text(pop, "BG/StaffMsg/RestText"), "工作中");
}

TEST_F(UIStaffMsgTest, ALevelUpPaysItsRowAndWaitsItsCoolDownAsTheClockMovesOn) {
    Boot();
    // Starting on a whole second keeps the countdown texts exact; otherwise 00:10 could already
    // read 00:09.
    AlignToWholeSecond();
    SetCoins(10000);
    const int32_t popularity = Player().Info()->Popularity;
    ASSERT_EQ(State(kWang).Level, 1);
    UIStaffMsg* pop = OpenFor(kWang);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Text(pop, "BG/LevelUpButton/CostText"), "300");
    Tap(pop, "BG/LevelUpButton");
    EXPECT_EQ(toastprobe::Shown(), "升级成功");
    EXPECT_EQ(State(kWang).Level, 2);
    EXPECT_EQ(Coins(), 9700);
    EXPECT_EQ(Player().Info()->Popularity, popularity + 5);
    // LevelUpTime holds the moment the cool-down ends, not the one at which it began.
    EXPECT_EQ(State(kWang).LevelUpTime, Now() + 10) << "row 1's cool-down starts";
    EXPECT_TRUE(Shows(pop, "BG/Qualifications"));
    EXPECT_EQ(Text(pop, "BG/Qualifications/BG/Text"), "00:10");
    // The slider shows the share of the wait still left: 10 of 10 seconds is 1, and 5 of 10 is 0.5
    // further down.
    EXPECT_FLOAT_EQ(SliderValue(pop), 1.0f);
    EXPECT_TRUE(Shows(pop, "BG/AdButton"));
    EXPECT_FALSE(Shows(pop, "BG/LevelUpButton"));
    EXPECT_EQ(Text(pop, "BG/StaffMsg/LevelText"), "Lv.2");
    Screenshot("UIStaffMsg-cooldown");

    Advance(5);
    EXPECT_EQ(Text(pop, "BG/Qualifications/BG/Text"), "00:05");
    EXPECT_FLOAT_EQ(SliderValue(pop), 0.5f);
    // Together with the 5 seconds above this makes 11, one past the cool-down of 10.
    Advance(6);
    EXPECT_FALSE(Shows(pop, "BG/Qualifications")) << "the row goes when the cool-down ends";

    // The button and its new price are checked on a pop-up opened again, which fills itself for
    // level 2.
    pop->Hide();
    pop = OpenFor(kWang);
    EXPECT_TRUE(Shows(pop, "BG/LevelUpButton"));
    EXPECT_EQ(Text(pop, "BG/LevelUpButton/CostText"), "700");

    SaveAndRelaunch();
    EXPECT_EQ(State(kWang).Level, 2);
    EXPECT_EQ(Coins(), 9700);
}

TEST_F(UIStaffMsgTest, TheCoolDownAdEndsTheWaitAndBringsTheLevelUpButtonBack) {
    Boot();
    SetCoins(10000);
    UIStaffMsg* pop = OpenFor(kWang);
    ASSERT_NE(pop, nullptr);
    // A paid level-up comes first because the advertisement button appears only while a cool-down
    // runs.
    Tap(pop, "BG/LevelUpButton");
    ASSERT_TRUE(Shows(pop, "BG/AdButton"));
    Tap(pop, "BG/AdButton");  // the desktop host answers the advertisement at once
    Step(1);
    // The end time is cleared to 0 rather than set to the present moment.
    EXPECT_EQ(State(kWang).LevelUpTime, 0);
    EXPECT_FALSE(Shows(pop, "BG/Qualifications"));
    EXPECT_FALSE(Shows(pop, "BG/AdButton"));
    // The pop-up is still the same open one, so the advertisement's answer must have refreshed it.
    EXPECT_TRUE(Shows(pop, "BG/LevelUpButton"));
}

TEST_F(UIStaffMsgTest, ASmallShortfallIsMadeUpByAnAdThatPaysWhatThePlayerHas) {
    Boot();
    State(kWang).Level = 2;  // row 2: 700 coins; the store's make-up covers 300
    SetCoins(500);
    UIStaffMsg* pop = OpenFor(kWang);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(Shows(pop, "BG/AdMakeUpBtn"));
    EXPECT_TRUE(Shows(pop, "BG/MakeUpTips"));
    // The tip names the gap and not the price: 700 less the 500 held.
    EXPECT_EQ(Text(pop, "BG/MakeUpTips/CoinText"), "200元");
    Screenshot("UIStaffMsg-makeup");
    ASSERT_NE(pop->Finger(), nullptr) << "the store's first level puts a finger on the make-up";
    Tap(pop, "BG/AdMakeUpBtn");
    Step(1);
    EXPECT_EQ(toastprobe::Shown(), "升级成功");
    EXPECT_EQ(State(kWang).Level, 3);
    // The player's 500 coins are all taken and the advertisement covers the other 200, so the
    // balance ends at zero and never below.
    EXPECT_EQ(Coins(), 0);
    // The advertisement replaces the missing coins only; the wait is the same as after a full
    // payment.
    EXPECT_EQ(State(kWang).LevelUpTime, Now() + 30) << "row 2's cool-down starts";
    EXPECT_TRUE(pop->IsShow());
}

TEST_F(UIStaffMsgTest, TheMakeUpIsOfferedOnlyForAGapTheStoreCovers) {
    Boot();
    State(kWang).Level = 2;
    struct Case {
        int64_t coins;
        bool makeUp;
        bool tip;
    };
    // At 700 and 800 the price is covered and nothing is offered. 400 leaves a gap of 300, exactly
    // what the store makes up, while 399 leaves 301, so the tip stays but the button goes.
    for (const Case& c : {Case{700, false, false}, Case{800, false, false}, Case{400, true, true}, Case{399, false, true}}) {
        SCOPED_TRACE(c.coins);
        SetCoins(c.coins);
        UIStaffMsg* pop = OpenFor(kWang);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(Shows(pop, "BG/AdMakeUpBtn"), c.makeUp);
        EXPECT_EQ(Shows(pop, "BG/MakeUpTips"), c.tip);
        // Hidden so that the next opening fills the pop-up for the next amount of coins.
        pop->Hide();
    }
}

TEST_F(UIStaffMsgTest, RefusalsAreToastsAndChangeNothing) {
    Boot();
    SetCoins(100);
    // The popularity condition is met, which leaves the missing coins as the only ground for
    // refusal.
    Player().Info()->Popularity = 100;
    UIStaffMsg* pop = OpenFor(kLi);
    ASSERT_NE(pop, nullptr);
    Tap(pop, "BG/GetButton");
    EXPECT_EQ(toastprobe::Shown(), "现金不足！");
    EXPECT_EQ(State(kLi).Level, 0);
    EXPECT_EQ(Coins(), 100);
    pop->Hide();

    // Now the coins are plentiful, so the refusal can come only from the store level.
    SetCoins(100000);
    pop = OpenFor(kZhang);  // needs store level 2
    EXPECT_EQ(SpriteAt(pop->sceneObject(), "BG/Condition/Image"), "pic-tiaojiandian1");
    EXPECT_EQ(Text(pop, "BG/Condition/Text"), ConfigManager::Instance().GetUnReachConditionString(30));
    Tap(pop, "BG/GetButton");
    EXPECT_EQ(toastprobe::Shown(), ConfigManager::Instance().GetUnReachConditionString(30));
    EXPECT_EQ(State(kZhang).Level, 0);
    EXPECT_EQ(Coins(), 100000);
}

TEST_F(UIStaffMsgTest, AtTheMaximumLevelNothingIsOffered) {
    Boot();
    // The maximum is taken from the table, so the test still holds when levels are added.
    State(kWang).Level = ConfigManager::Instance().GetStaffMaxLevel(kWang);
    UIStaffMsg* pop = OpenFor(kWang);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(Shows(pop, "BG/FullText"));
    for (const char* path : {"BG/LevelUpButton", "BG/GetButton", "BG/AdButton", "BG/AdMakeUpBtn", "BG/Condition",
                             "BG/Qualifications", "BG/StaffLevelMsg/NextLevel"})
        EXPECT_FALSE(Shows(pop, path)) << path;
}

TEST_F(UIStaffMsgTest, TheWorkLinesOfTheMarmotAndTheRepairman) {
    Boot();
    AlignToWholeSecond();
    State(kMarmot).Level = 1;
    // 100 seconds are shown as 01:40.
    State(kMarmot).RestTime = Now() + 100;
    UIStaffMsg* pop = OpenFor(kMarmot);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Text(pop, "BG/StaffMsg/RestText"), "休息中：01:40");
    EXPECT_EQ(Text(pop, "BG/StaffLevelMsg/CurrentLevel/Des"), "工作30秒后休息30秒，工作时自动拾取掉落物");
    pop->Hide();
    State(kRepairMan).Level = 1;
    // The count is of repairs left, not repairs done: none of the 3 remain, and the line below
    // tells how they come back.
    State(kRepairMan).RepairCount = 0;
    pop = OpenFor(kRepairMan);
    EXPECT_EQ(Text(pop, "BG/StaffMsg/RestText"), "0/3");
    EXPECT_EQ(Text(pop, "BG/StaffLevelMsg/CurrentLevel/Des"), "每300秒恢复1次修理次数，最多3次");
}

TEST_F(UIStaffMsgTest, AStaffChangeRefillsThePopUpAlsoWhileHidden) {
    Boot();
    UIStaffMsg* pop = OpenFor(kWang);
    ASSERT_NE(pop, nullptr);
    pop->Hide();
    State(kWang).Level = 4;
    // The level was written directly, so this event is what makes the pop-up read it again, even
    // though it is hidden.
    Broadcast(PEvent::UIStaffChanged);
    EXPECT_EQ(Text(pop, "BG/StaffMsg/LevelText"), "Lv.4");
}

// The mask gives the pop-up back; the pooled finger it held goes back to its pool first, whole.
TEST_F(UIStaffMsgTest, AMaskTapDestroysThePopUpAndReturnsItsFinger) {
    Boot();
    State(kWang).Level = 2;
    // 200 short of the 700 for row 2, so the make-up is offered and the finger appears on it.
    SetCoins(500);
    UIStaffMsg* pop = OpenFor(kWang);
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(pop->Finger(), nullptr);
    // This refers to the finger's scene object, not to the pop-up, so it can tell a finger
    // returned to its pool from one destroyed along with its holder.
    const engine::Ref<engine::SceneObject> finger(pop->Finger()->sceneObject());
    const engine::Ref<UIStaffMsg> held(pop);
    engine::PointerInput::Tap({10.0f, 10.0f});
    Step(2);
    EXPECT_FALSE(held);
    EXPECT_EQ(UIManager::Instance().TryGetView("UIStaffMsg"), nullptr);
    // Must hold before the next line looks into the object.
    ASSERT_TRUE(finger) << "the pooled finger outlives the pop-up";
    EXPECT_FALSE(finger->activeSelf()) << "back in its pool";
    // A new pop-up must be able to get a finger again after the first one was returned.
    UIStaffMsg* again = OpenFor(kWang);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Finger(), nullptr);
    // Nothing is asserted afterwards; the test passes if these frames run through without a
    // failure.
    StepSeconds(5.0f);  // the finger's own time runs out with the pop-up open
}

}  // namespace
