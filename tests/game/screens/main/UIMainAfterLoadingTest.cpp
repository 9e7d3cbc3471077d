// After loading: the opening sign from the player's second day on, once a calendar day, its day number
// by whole 24-hour spans since the first start, and the income or sign-in check that follows.
#include "SchoolMainFixture.h"

#include <limits>

#include "engine/runtime/Clock.h"
#include "engine/runtime/DateTime.h"
#include "engine/ui/Text.h"
#include "screens/exam/UISignIn.h"
#include "screens/main/UIGetIncome.h"

using namespace maintest;

namespace {

// Unix seconds of a local date and time.
int64_t LocalUnix(int year, int month, int day, int hour) {
    engine::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.kind = engine::DateTime::Kind::Local;
    return t.ToUnixSeconds();
}

TEST(CalendarDayNumber, CountsWholeDaysSinceTheFirstStartPlusOne) {
    const int64_t birth = LocalUnix(2026, 6, 10, 20);
    struct Case {
        int64_t now;
        int32_t day;
    } cases[] = {
        {LocalUnix(2026, 6, 10, 22), 1},  // the first evening
        {LocalUnix(2026, 6, 11, 9), 1},   // next morning: under 24 hours
        {LocalUnix(2026, 6, 11, 20), 2},  // 24 hours on
        {LocalUnix(2026, 6, 14, 8), 4},
        {LocalUnix(2026, 6, 10, 8), 1},  // clock set back by half a day: truncated toward zero
        {LocalUnix(2026, 6, 8, 8), -1},  // two and a half days back
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIMain::CalendarDayNumber(birth, engine::DateTime::LocalFromUnix(c.now)), c.day) << c.now;
}

class UIMainAfterLoadingTest : public SchoolMainFixture {
protected:
    // Boots at the local time `now` with the first start at `birth`, the date last shown `shown`.
    void BootAt(int64_t now, int64_t birth, const std::string& shown) {
        engine_.SetClock(std::make_unique<engine::SimulatedClock>(now * 1000));
        UIMain::IS_SHOWED_CALENDAR = false;
        BootWithMain();
        Player().Info()->UnixTimeOfBirth = birth;
        if (!shown.empty()) Player().Info()->ShowCalendarDate = shown;
        Player().Info()->SustainableIncome = 0;
        Player().Info()->SustainableIncomeLimit = 1000;
        UnlockSystem(UISignIn::kSystemId);
    }
    static void UnlockSystem(int32_t id) {
        auto& list = Player().Info()->UnlockedSystemList;
        if (!list) list.emplace();
        list->push_back(id);
    }
    // Whether the sign-in check opened the (not yet signed) daily sign-in; it is closed again.
    static bool SignInOpened() {
        auto* signIn = UIManager::Instance().TryGetView<UISignIn>();
        const bool shown = signIn && signIn->IsShow();
        if (shown) signIn->Hide();
        return shown;
    }
    engine::SceneObject* Sign() const {
        for (size_t i = 0; i < main_->sceneObject()->childCount(); ++i)
            if (main_->sceneObject()->GetChild(i)->name() == "sign") return main_->sceneObject()->GetChild(i);
        return nullptr;
    }
    bool SignShows() const { return Sign() && Sign()->activeSelf(); }
    std::string LastErrors() const { return Errors(); }
};

TEST_F(UIMainAfterLoadingTest, OnTheFirstDayNoSignPlaysAndTheCheckRunsAtOnce) {
    const int64_t birth = LocalUnix(2026, 6, 10, 20);
    BootAt(LocalUnix(2026, 6, 11, 9), birth, "");
    main_->AfterLoading();
    EXPECT_FALSE(SignShows());
    EXPECT_FALSE(Player().Info()->ShowCalendarDate.has_value() &&
                 !Player().Info()->ShowCalendarDate->empty());
    EXPECT_TRUE(SignInOpened()) << Errors();  // the sign-in check ran
}

TEST_F(UIMainAfterLoadingTest, OnALaterDayTheSignShowsItsDayNumberOnceAndThenTheCheckRuns) {
    const int64_t birth = LocalUnix(2026, 6, 10, 20);
    BootAt(LocalUnix(2026, 6, 12, 21), birth, "20260611");
    main_->AfterLoading();
    ASSERT_TRUE(SignShows());
    EXPECT_EQ(Sign()->FindPath("text")->GetComponent<engine::Text>()->text(), "营业\n第3天");
    EXPECT_EQ(Player().Info()->ShowCalendarDate.value_or(""), "20260612");
    EXPECT_FALSE(SignInOpened());  // the check waits for the sign
    StepSeconds(2.6f);
    EXPECT_FALSE(SignShows());
    EXPECT_TRUE(SignInOpened()) << Errors();

    // Later in the same run the sign step is done: only the check runs.
    errors_.clear();
    main_->AfterLoading();
    EXPECT_FALSE(SignShows());
    EXPECT_TRUE(SignInOpened());
}

TEST_F(UIMainAfterLoadingTest, ANewRunOnADayWhoseSignWasShownSkipsIt) {
    BootAt(LocalUnix(2026, 6, 12, 23), LocalUnix(2026, 6, 10, 20), "20260612");
    main_->AfterLoading();
    EXPECT_FALSE(SignShows());
    EXPECT_EQ(Player().Info()->ShowCalendarDate.value_or(""), "20260612");
}

TEST_F(UIMainAfterLoadingTest, IncomeAtTheThresholdOpensTheIncomeDialogAndOneBelowTheSignIn) {
    BootAt(LocalUnix(2026, 6, 12, 21), LocalUnix(2026, 6, 12, 8), "");
    UIMain::IS_SHOWED_CALENDAR = true;         // a pending tutorial at entry: no sign, the check still runs
    Player().Info()->SustainableIncome = 800;  // 1000 x 80 %
    main_->AfterLoading();
    EXPECT_FALSE(SignShows());
    auto* income = UIManager::Instance().TryGetView<UIGetIncome>();
    ASSERT_TRUE(income && income->IsShow()) << Errors();
    EXPECT_TRUE(income->IsAutoOpened());
    EXPECT_FALSE(SignInOpened()) << "the dialog runs the sign-in check when it closes";
    income->Hide();
    errors_.clear();
    Player().Info()->SustainableIncome = 799;
    main_->AfterLoading();
    EXPECT_FALSE(income->IsShow());
    EXPECT_TRUE(SignInOpened()) << Errors();

    // A limit too large for the product saturates instead of wrapping to a threshold below the income.
    errors_.clear();
    Player().Info()->SustainableIncomeLimit = std::numeric_limits<int64_t>::max();
    Player().Info()->SustainableIncome = 90'000'000'000'000'000;
    main_->AfterLoading();
    EXPECT_FALSE(income->IsShow());
    EXPECT_TRUE(SignInOpened()) << Errors();
}

}  // namespace
