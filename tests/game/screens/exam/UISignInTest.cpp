// The daily sign-in on its real template and table, under the simulated clocks: one sign-in per local
// calendar day across midnight and across restarts, nothing extra for a clock set back, the first
// week's rows for the first seven sign-ins and the regular week's after, and the doubled reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../main/HudFixture.h"
#include "data/config/ConfigManager.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/DateTime.h"
#include "framework/app/App.h"
#include "game/screens/main/ToastProbe.h"
#include "screens/exam/UISignIn.h"

namespace {

int64_t LocalUnix(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    engine::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.kind = engine::DateTime::Kind::Local;
    return t.ToUnixSeconds();
}

class UISignInTest : public hudtest::HudFixture {
protected:
    // Boots the school at the local time `now` (unix seconds) with the sign-in unlocked and the HUD open.
    UIMain* BootAt(int64_t now) {
        engine_->SetClock(std::make_unique<engine::SimulatedClock>(now * 1000));
        UIMain* hud = OpenHud();
        Unlock(UISignIn::kSystemId);
        return hud;
    }
    // A new process at `now` over the same save, written by a pause and quit as a player's leaving does.
    UIMain* RestartAt(int64_t now) {
        engine_->NotifyPause(true);
        engine_->NotifyQuit();
        Relaunch();
        return BootAt(now);
    }
    static UISignIn* Dialog() {
        auto* dialog = UIManager::Instance().TryGetView<UISignIn>();
        return dialog && dialog->IsShow() ? dialog : nullptr;
    }
    engine::SceneObject* Find(std::string_view path) const { return Dialog()->sceneObject()->FindPath(path); }
    bool DialogShows(std::string_view path) const {
        engine::SceneObject* obj = Dialog() ? Find(path) : nullptr;
        return obj && obj->activeInHierarchy();
    }
    void TapDialog(std::string_view path) {
        ASSERT_NE(Dialog(), nullptr);
        engine::SceneObject* obj = Find(path);
        ASSERT_TRUE(obj && obj->activeInHierarchy()) << path;
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(2);  // the desktop host answers an advertisement in the next frame
    }
    // Closes the reward list and the dialog, as the player does between days.
    void CloseAll() {
        if (BaseUI* rewards = UIManager::Instance().TryGetView("UIRewardBounds")) rewards->Hide();
        if (UISignIn* dialog = Dialog()) dialog->Hide();
        toastprobe::Dismiss();
        Step(1);
    }
    static std::string CellText(const UISignIn* dialog, int day, const char* child) {
        engine::SceneObject* obj =
            dialog->sceneObject()->FindPath("BG/RewardGroup/" + std::to_string(day) + "/" + child);
        return obj ? obj->GetComponent<engine::Text>()->text() : "<none>";
    }
    static bool CellShows(const UISignIn* dialog, int day, const char* child) {
        engine::SceneObject* obj =
            dialog->sceneObject()->FindPath("BG/RewardGroup/" + std::to_string(day) + "/" + child);
        return obj && obj->activeInHierarchy();
    }
    static const SignInProperty& Record() { return *Player().Info()->SignInData; }
    static engine::Decimal Coins() { return Player().Info()->Coin; }
    static int32_t Popularity() { return Player().Info()->Popularity; }
    static int32_t DateNumber(int64_t unix) {
        const engine::DateTime d = engine::DateTime::LocalFromUnix(unix);
        return d.year * 10000 + d.month * 100 + d.day;
    }
};

// Day 1 coins (a double day, taken single after unticking), day 2 popularity doubled by the
// advertisement after the run crossed midnight, day 3 after a restart the next day.
TEST_F(UISignInTest, PaysDayByDayAcrossLocalMidnightAndAcrossARestart) {
    const int64_t lateEvening = LocalUnix(2026, 6, 10, 23, 58, 30);
    BootAt(lateEvening);
    EXPECT_FALSE(Player().Info()->SignInData) << "no record before the first sign-in";
    ASSERT_TRUE(UISignIn::CheckAutoPop(false));
    Step(1);
    UISignIn* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << Errors();
    EXPECT_TRUE(dialog->IsNewbie());
    EXPECT_EQ(dialog->TodayCfg()->Day, 1);
    for (int day = 1; day <= 7; ++day) {
        static const char* kDays[] = {"",       "第一天", "第二天", "第三天",
                                      "第四天", "第五天", "第六天", "第七天"};
        EXPECT_EQ(CellText(dialog, day, "Day/Value"), kDays[day]);
        EXPECT_EQ(CellShows(dialog, day, "Selected"), day == 1) << day;
        EXPECT_FALSE(CellShows(dialog, day, "GotFlag")) << day;
        EXPECT_EQ(CellShows(dialog, day, "BGAfter"), day > 1) << day;
    }
    EXPECT_EQ(CellText(dialog, 1, "Count"), "x500");
    EXPECT_TRUE(DialogShows("BG/IsDouble/Flag")) << "a double day starts ticked";
    EXPECT_TRUE(DialogShows("BG/AdBtn"));
    EXPECT_FALSE(DialogShows("BG/GetBtn"));
    TapDialog("BG/DoubleTips");  // unticked: the plain get button
    EXPECT_FALSE(DialogShows("BG/IsDouble/Flag"));
    const engine::Decimal coins = Coins();
    TapDialog("BG/GetBtn");
    EXPECT_EQ(Coins() - coins, engine::Decimal(500)) << "the single count";
    EXPECT_EQ(Record().Count, 1);
    EXPECT_EQ(Record().LastSignDate, 20260610);
    ASSERT_NE(UIManager::Instance().TryGetView("UIRewardBounds"), nullptr);
    EXPECT_TRUE(UIManager::Instance().TryGetView("UIRewardBounds")->IsShow());
    EXPECT_TRUE(DialogShows("BG/CantGetBtn"));
    EXPECT_TRUE(CellShows(dialog, 1, "GotFlag"));
    CloseAll();
    EXPECT_FALSE(UISignIn::CheckAutoPop(false)) << "signed today";

    StepSeconds(100.0f);  // past local midnight in the same run
    ASSERT_EQ(DateNumber(App::Instance()->NowUnixTime()), 20260611);
    ASSERT_TRUE(UISignIn::CheckAutoPop(false));
    Step(1);
    dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TodayCfg()->Day, 2);
    EXPECT_TRUE(CellShows(dialog, 1, "GotFlag"));
    EXPECT_TRUE(CellShows(dialog, 2, "Selected"));
    EXPECT_FALSE(CellShows(dialog, 2, "GotFlag"));
    const int32_t popularity = Popularity();
    TapDialog("BG/AdBtn");
    EXPECT_EQ(Popularity() - popularity, 40) << "20 popularity, doubled by the watched advertisement";
    EXPECT_EQ(Record().Count, 2);
    EXPECT_EQ(Record().LastSignDate, 20260611);
    CloseAll();

    RestartAt(LocalUnix(2026, 6, 12, 9));
    ASSERT_TRUE(UISignIn::CheckAutoPop(false));
    Step(1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->TodayCfg()->Day, 3);
    EXPECT_FALSE(DialogShows("BG/IsDouble")) << "day 3 cannot be doubled";
    TapDialog("BG/GetBtn");
    EXPECT_EQ(Record().Count, 3);
    EXPECT_EQ(Record().LastSignDate, 20260612);
}

TEST_F(UISignInTest, AClockSetBackPaysNothingExtraAcrossRestarts) {
    BootAt(LocalUnix(2026, 6, 10, 12));
    ASSERT_TRUE(UISignIn::CheckAutoPop(false));
    Step(1);
    TapDialog("BG/AdBtn");
    ASSERT_EQ(Record().Count, 1);
    CloseAll();

    struct Case {
        const char* what;
        int64_t now;
    } backwards[] = {{"a day back", LocalUnix(2026, 6, 9, 12)},
                     {"a year back", LocalUnix(2025, 6, 10, 12)},
                     {"the same day again", LocalUnix(2026, 6, 10, 20)}};
    for (const Case& c : backwards) {
        SCOPED_TRACE(c.what);
        RestartAt(c.now);
        EXPECT_FALSE(UISignIn::CheckAutoPop(false));
        ASSERT_TRUE(UISignIn::CheckAutoPop(true)) << "the HUD's button still opens it";
        Step(1);
        EXPECT_TRUE(DialogShows("BG/CantGetBtn"));
        EXPECT_FALSE(DialogShows("BG/GetBtn"));
        EXPECT_FALSE(DialogShows("BG/AdBtn"));
        EXPECT_TRUE(CellShows(Dialog(), 1, "GotFlag"));
        EXPECT_EQ(Record().Count, 1);
        CloseAll();
    }
    // Once the clock is past the last sign-in's day again, the next day pays.
    RestartAt(LocalUnix(2026, 6, 11, 8));
    ASSERT_TRUE(UISignIn::CheckAutoPop(false));
    Step(1);
    EXPECT_EQ(Dialog()->TodayCfg()->Day, 2);
    TapDialog("BG/AdBtn");
    EXPECT_EQ(Record().Count, 2);
}

// The eighth sign-in takes the regular week's first row (row 8): the row granted is the row the dialog
// shows as got right after, and a restart's check agrees with it.
TEST_F(UISignInTest, TheFirstSevenSignInsUseTheFirstWeekAndTheEighthStartsTheRegularWeek) {
    struct Case {
        int32_t countBefore;
        int32_t row;
        bool newbie;
    } cases[] = {{0, 1, true},    {6, 7, true},   {7, 8, false},   {8, 9, false},
                 {13, 14, false}, {14, 8, false}, {20, 14, false}, {21, 8, false}};
    BootAt(LocalUnix(2026, 6, 10, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countBefore);
        Player().Info()->SignInData =
            std::make_shared<SignInProperty>(SignInProperty{c.countBefore, 20200101});
        ASSERT_TRUE(UISignIn::CheckAutoPop(false));
        Step(1);
        UISignIn* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsNewbie(), c.newbie);
        ASSERT_NE(dialog->TodayCfg(), nullptr);
        EXPECT_EQ(dialog->TodayCfg()->Day, c.row);
        const SignInCfg* row = ConfigManager::Instance().GetSignInCfg(c.row);
        const engine::Decimal coins = Coins();
        const int32_t popularity = Popularity();
        if (DialogShows("BG/AdBtn")) TapDialog("BG/IsDouble");
        TapDialog("BG/GetBtn");
        EXPECT_EQ(Record().Count, c.countBefore + 1);
        const engine::Decimal coinGain = Coins() - coins;
        const int32_t popularityGain = Popularity() - popularity;
        EXPECT_EQ(coinGain, engine::Decimal(row->Bounds[1] == 1 ? row->Bounds[2] : 0));
        EXPECT_EQ(popularityGain, row->Bounds[1] == 2 ? row->Bounds[2] : 0);
        // Signed: the same week, today's cell got.
        EXPECT_EQ(dialog->IsNewbie(), c.newbie);
        EXPECT_EQ(dialog->TodayCfg()->Day, c.row);
        const int32_t cell = (c.row - 1) % 7 + 1;
        for (int d = 1; d <= 7; ++d) EXPECT_EQ(CellShows(dialog, d, "GotFlag"), d <= cell) << d;
        CloseAll();
    }
}

TEST_F(UISignInTest, OnTheDayOfTheSeventhSignInEveryCellIsGotAndOnlyTheCannotGetButtonShows) {
    BootAt(LocalUnix(2026, 6, 10, 10));
    Player().Info()->SignInData = std::make_shared<SignInProperty>(SignInProperty{7, 20260610});
    EXPECT_FALSE(UISignIn::CheckAutoPop(false));
    ASSERT_TRUE(UISignIn::CheckAutoPop(true));
    Step(1);
    UISignIn* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsNewbie());
    for (int d = 1; d <= 7; ++d) EXPECT_TRUE(CellShows(dialog, d, "GotFlag")) << d;
    EXPECT_TRUE(CellShows(dialog, 7, "Selected"));
    EXPECT_TRUE(DialogShows("BG/CantGetBtn"));
    for (const char* hidden : {"BG/GetBtn", "BG/AdBtn", "BG/IsDouble", "BG/DoubleTips"})
        EXPECT_FALSE(DialogShows(hidden)) << hidden;
}

TEST_F(UISignInTest, TheCheckOpensNothingWhileTheSignInIsLocked) {
    BootAt(LocalUnix(2026, 6, 10, 10));
    Player().Info()->UnlockedSystemList->clear();
    EXPECT_FALSE(UISignIn::CheckAutoPop(false));
    EXPECT_FALSE(UISignIn::CheckAutoPop(true));
    EXPECT_EQ(Dialog(), nullptr);
}

// A dialog still offering the day after it was signed meanwhile (the record says so) only toasts.
TEST_F(UISignInTest, TheButtonsOfADaySignedMeanwhileOnlyToast) {
    BootAt(LocalUnix(2026, 6, 10, 10));
    ASSERT_TRUE(UISignIn::CheckAutoPop(false));
    Step(1);
    Player().Info()->SignInData = std::make_shared<SignInProperty>(SignInProperty{1, 20260610});
    const engine::Decimal coins = Coins();
    TapDialog("BG/AdBtn");
    EXPECT_EQ(toastprobe::Shown(), "今天已签到~");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Record().Count, 1);
    EXPECT_EQ(UIManager::Instance().TryGetView("UIRewardBounds"), nullptr) << "no reward shown";
}

}  // namespace
