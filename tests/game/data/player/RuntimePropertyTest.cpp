// The run's companion record: game speed, double profit, the online boost refill, the exam lock,
// today's sign-in, the hired teachers and the accident phases.
#include "PlayerTestSupport.h"

using namespace playertest;

namespace {

// Each test writes inputs into the saved record (Info) or the run's record (Runtime), has the
// derived fields worked out again, and reads them back. SetUp loads the tables and then the player
// data, so both records exist before a test body starts. Most tests call Update or RefreshSignIn
// themselves, because Advance moves the clock without running a frame; the boost test steps real
// frames instead.
class RuntimePropertyTest : public PlayerFixture {
protected:
    void SetUp() override { Start(); }
    // Packs the app clock's local date into one number, 15 June 2024 giving 20240615, the form the
    // sign-in record is compared with.
    static int32_t Today() {
        const engine::DateTime d = App::Instance()->NowTime();
        return d.year * 10000 + d.month * 100 + d.day;
    }
};

}  // namespace

// The terms add up from a base of 1: boosting with the rank bonus gives 1 + 1 + 0.3 = 2.3, and the
// rank bonus under the slow-down gives 1 + 0.3 - 0.5 = 0.8.
TEST_F(RuntimePropertyTest, GameSpeedAddsBoostAndRankBonusAndLosesTheMagnetoKingsSlowDown) {
    struct Case {
        bool boosting, rankUnlocked, magneto;
        float magnetoSlow;
        float expected;
    };
    // BOOST_SPEED 1; the player in place 1 gets the first bonus, 0.3.
    const Case cases[] = {
        {false, false, false, 0.5f, 1.0f}, {true, false, false, 0.5f, 2.0f}, {true, true, false, 0.5f, 2.3f},
        {false, true, true, 0.5f, 0.8f},   {false, false, true, 0.5f, 0.5f},
    };
    Player().UnlockSystem(9, true);
    ASSERT_EQ(Player().PlayerRankData() != nullptr, true);
    Player().PlayerRankData()->Score = 99'999;
    Player().UpdateMyDriveRankScore(0, true);  // re-sorts: the player leads
    for (const Case& c : cases) {
        Runtime().IsBoosting = c.boosting;
        Runtime().IsMagnetoEffecting = c.magneto;
        Player().DirveRankIsUnlock = c.rankUnlocked;
        Runtime().Update();
        EXPECT_FLOAT_EQ(Runtime().GameSpeed, c.expected) << c.boosting << c.rankUnlocked << c.magneto;
    }
}

class RuntimeSlowDownTest : public PlayerFixture {
protected:
    void SetUp() override {
        // Must be replaced before Start, since a table is read at first use. This text stands in
        // for the whole default GameConfig, so its other keys are absent here.
        tables["GameConfig"] = R"([{"Key": "BOOST_SPEED", "FloatValue": 1},
                                   {"Key": "MAGNETOKING_MAKE_SLOW_SPEED", "FloatValue": 5}])";
        Start();
    }
};

// The sum would be 1 + 1 - 5 = -3, which is held at 0. Clearing the slow-down gives 2 again, so
// the floor leaves nothing behind.
TEST_F(RuntimeSlowDownTest, GameSpeedNeverFallsBelowZero) {
    RuntimeProperty& runtime = *PlayerData::Instance().RuntimeInfo();
    runtime.IsBoosting = true;
    runtime.IsMagnetoEffecting = true;
    runtime.Update();
    EXPECT_FLOAT_EQ(runtime.GameSpeed, 0.0f);
    runtime.IsMagnetoEffecting = false;
    runtime.Update();
    EXPECT_FLOAT_EQ(runtime.GameSpeed, 2.0f);
}

// The expiry second itself no longer counts: with 0 seconds left the rate is back to 100, which
// stands for a factor of 1.
TEST_F(RuntimePropertyTest, DoubleProfitEndsAtTheSecondOfItsExpiry) {
    Info().DoubleProfitExpireTime = Now() + 2;
    Runtime().Update();
    EXPECT_EQ(Runtime().ProfitTimes_x100, 200);
    EXPECT_EQ(Runtime().DoubleProfitRemainTime, 2);
    EXPECT_FLOAT_EQ(Runtime().ProfitTimes(), 2.0f);
    Advance(2);
    Runtime().Update();
    EXPECT_EQ(Runtime().ProfitTimes_x100, 100);
    EXPECT_EQ(Runtime().DoubleProfitRemainTime, 0);
}

// Unlike double profit, the boundary second still belongs to the lock: at a countdown of 0 the
// exam is locked, and it opens one second later.
TEST_F(RuntimePropertyTest, ExamStaysLockedThroughItsUnlockSecond) {
    Runtime().Update();
    EXPECT_FALSE(Runtime().IsExamLocking);
    Info().ExamOpenUnitTime = Now() + 1;
    Runtime().Update();
    EXPECT_TRUE(Runtime().IsExamLocking);
    EXPECT_EQ(Runtime().ExamCDTime, 1);
    Advance(1);
    Runtime().Update();
    EXPECT_TRUE(Runtime().IsExamLocking);
    EXPECT_EQ(Runtime().ExamCDTime, 0);
    Advance(1);
    Runtime().Update();
    EXPECT_FALSE(Runtime().IsExamLocking);
    EXPECT_EQ(Runtime().ExamCDTime, 0);
}

TEST_F(RuntimePropertyTest, BoostRefillsOneNinetiethEveryThirtySecondsOfPlay) {
    Info().BoostTime = 0.0f;
    // 30 s are 900 frames. Stopping 5 short and then going 5 past keeps rounding in the summed
    // frame times from deciding the result.
    Step(30 * 30 - 5);
    EXPECT_FLOAT_EQ(Info().BoostTime, 0.0f);
    Step(10);
    EXPECT_NEAR(Info().BoostTime, 60.0f / 90.0f, 1e-5f);
    // One refill is 60 / 90, about 0.67, so 59.9 would reach 60.57 without the cap at 60.
    Info().BoostTime = 59.9f;
    Step(30 * 30);
    EXPECT_FLOAT_EQ(Info().BoostTime, 60.0f);
}

TEST_F(RuntimePropertyTest, SignInDayOfTheSevenDayCycle) {
    Info().SignInData = std::make_shared<SignInProperty>();
    // Before today's sign-in the day offered is count % 7 + 1: count 6 gives day 7, count 7 starts
    // again at day 1.
    const int32_t notSigned[] = {1, 2, 3, 4, 5, 6, 7, 1, 2};
    for (int32_t count = 0; count <= 8; ++count) {
        *Info().SignInData = SignInProperty{count, Today() - 1};
        Runtime().RefreshSignIn();
        EXPECT_FALSE(Runtime().IsSignToday);
        EXPECT_EQ(Runtime().TodaySignDay, notSigned[count]) << "count " << count;
    }
    // Once signed, the day shown is the one just taken, (count - 1) % 7 + 1: count 7 stays on day
    // 7, count 8 gives day 1.
    const int32_t signedToday[] = {1, 2, 3, 4, 5, 6, 7, 1};
    for (int32_t count = 1; count <= 8; ++count) {
        *Info().SignInData = SignInProperty{count, Today()};
        Runtime().RefreshSignIn();
        EXPECT_TRUE(Runtime().IsSignToday);
        EXPECT_EQ(Runtime().TodaySignDay, signedToday[count - 1]) << "count " << count;
    }
    // Past midnight the state stays until the next start or sign-in.
    Advance(86'400);
    EXPECT_TRUE(Runtime().IsSignToday);
    // A missing sign-in record reads as a player who has never signed in.
    Info().SignInData.reset();
    Runtime().RefreshSignIn();
    EXPECT_FALSE(Runtime().IsSignToday);
    EXPECT_EQ(Runtime().TodaySignDay, 1);
}

// Types 101 and 102 are levelled first but stay out of the list. The last check compares
// addresses: the list shares the player's staff record and holds no copy.
TEST_F(RuntimePropertyTest, TeacherListHoldsHiredTeachersOnlyInTypeOrder) {
    Player().LevelUpStaff(102, true);
    Player().LevelUpStaff(101, true);
    Player().LevelUpStaff(2, true);
    const auto& teachers = Runtime().TeacherList();
    ASSERT_EQ(teachers.size(), 2u);
    EXPECT_EQ(teachers[0]->Type, 1);
    EXPECT_EQ(teachers[1]->Type, 2);
    EXPECT_EQ(teachers[1].get(), Player().GetStaffProperty(2));
}

// Adding phase 3 twice and removing it once must clear it, which a counter would not do; removing
// the absent phase 4 changes nothing.
TEST_F(RuntimePropertyTest, AccidentPhasesAreASet) {
    Runtime().HandleAccidentPhaseList(true, 3);
    Runtime().HandleAccidentPhaseList(true, 3);
    EXPECT_TRUE(Runtime().IsPhaseTriggerAccident(3));
    Runtime().HandleAccidentPhaseList(false, 3);
    EXPECT_FALSE(Runtime().IsPhaseTriggerAccident(3));
    Runtime().HandleAccidentPhaseList(false, 4);
    EXPECT_FALSE(Runtime().IsPhaseTriggerAccident(4));
}
