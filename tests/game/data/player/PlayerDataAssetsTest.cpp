// Cars, staff, student kinds, graduates, the store and the theatres: the state changes, their order of
// events, the unlock notices (once each) and the warnings for what the save lacks.
#include "PlayerTestSupport.h"
#include "support/LogCapture.h"

using namespace playertest;

namespace {

// Every test here begins with the player data already started by SetUp. A test that needs other
// tables must therefore dispose of the managers and call Start again, as the store test does.
class PlayerDataAssetsTest : public PlayerFixture {
protected:
    void SetUp() override { Start(); }
};

}  // namespace

// Popularity starts at 10, so +49 gives 59 and car 1003 still has no record, while +1 gives 60 and
// creates one. The last change, to 61, runs the check again with the car already available and
// must not queue a second notice.
TEST_F(PlayerDataAssetsTest, CarsBecomeAvailableOnceWhenPopularityReachesThem) {
    ASSERT_EQ(Info().Popularity, 10);
    Player().ChangedPopularity(49, true, false);
    EXPECT_EQ(Player().GetCarProperty("1003"), nullptr);
    Player().ChangedPopularity(1, true, false);
    ASSERT_NE(Player().GetCarProperty("1003"), nullptr);
    EXPECT_EQ(Player().GetCarProperty("1003")->State, CarProperty::kAvailable);
    EXPECT_TRUE(Player().GetCarProperty("1003")->IsNew);
    // Available is not owned: the car now has a record, but CarIsUnlock stays false until it is
    // bought or granted.
    EXPECT_FALSE(Player().CarIsUnlock("1003"));
    Player().ChangedPopularity(1, true, false);
    const std::vector<Item> notices = QueuedNotices();
    // Counts this exact notice in the whole queue, because the same popularity changes also queue
    // staff and student notices.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), Item{ItemType::Car, "1003", 0}), 1);
}

TEST_F(PlayerDataAssetsTest, BuyingACarOwnsItWithItsRewardsAndTasks) {
    Player().ChangedPopularity(50, true, false);
    // Taken as a baseline because the ornaments in use at the start already give income per
    // minute.
    const int64_t perMinute = Info().MinIncome;
    EventRecorder events(
        {PEvent::BuyNewCar, PEvent::PopularityChanged, PEvent::SustainableIncomeDataChanged});
    Player().GetNewCar("1003", true);
    EXPECT_TRUE(Player().CarIsUnlock("1003"));
    EXPECT_FALSE(Player().GetCarProperty("1003")->IsNew);
    // 10 + 50 reached the car's threshold at 60, and the purchase itself adds 20 more.
    EXPECT_EQ(Info().Popularity, 80);
    EXPECT_EQ(Info().MinIncome, perMinute + 10);
    // The rewards are announced before the purchase, so whoever listens to BuyNewCar hears of it
    // after the new popularity and income.
    EXPECT_EQ(events.Events(),
              (std::vector<PEvent>{PEvent::PopularityChanged, PEvent::SustainableIncomeDataChanged,
                                   PEvent::BuyNewCar}));
    EXPECT_EQ(Player().GetAllOwnCars(), (std::vector<int32_t>{1001, 1002, 1003}));
    // Granting a car never made available adds it owned.
    Player().GetNewCarInPlayerData("1009", false);
    EXPECT_TRUE(Player().CarIsUnlock("1009"));
    EXPECT_EQ(Player().GetCarProperty("1009")->ID, 1009);
}

// Three ids without a record or a table row: each call logs one warning and returns. The car id
// that is no number must be reported as it was given, not turned into a car.
TEST_F(PlayerDataAssetsTest, WhatTheSaveLacksIsWarnedAboutAndChangesNothing) {
    testsupport::LogCapture log;
    Player().SetCarMapIsNew("4242", true);
    Player().LevelUpStaff(55, true);
    Player().GetNewCar("not-a-number", true);
    EXPECT_EQ(log.warnings, (std::vector<std::string>{"数据未找到!  ID:4242", "该员工Type：55 不存在",
                                                      "数据未找到!  ID:not-a-number"}));
    EXPECT_EQ(Player().GetCarProperty("4242"), nullptr);
    // The two starting cars; none of the failed calls may leave an empty record in the map.
    EXPECT_EQ(Info().CarMap->size(), 2u);
}

// Staff type 2 starts at level 0, so the first level-up is the hiring and alone raises
// GetNewStaff. The second is a plain level-up, and the third, with the flag false, raises nothing
// but UIStaffChanged.
TEST_F(PlayerDataAssetsTest, HiringAndLevellingStaffRaiseTheirEventsInOrder) {
    EventRecorder events(
        {PEvent::UIStaffChanged, PEvent::StaffDataChage, PEvent::GetNewStaff, PEvent::TeacherUpdate});
    Player().LevelUpStaff(2, true);
    // The player data hears StaffDataChage first (it registered first) and refreshes the teachers inside it.
    EXPECT_EQ(events.Events(), (std::vector<PEvent>{PEvent::UIStaffChanged, PEvent::TeacherUpdate,
                                                    PEvent::StaffDataChage, PEvent::GetNewStaff}));
    // Entry 2 is StaffDataChage and entry 3 is GetNewStaff in the order checked above; both carry
    // the staff type as their first parameter.
    EXPECT_EQ(Param<int32_t>(events.entries[2], 0), 2);
    EXPECT_EQ(Param<int32_t>(events.entries[3], 0), 2);
    EXPECT_EQ(Player().GetStaffProperty(2)->Level, 1);
    EXPECT_EQ(Player().GetStaffProperty(2)->RedState, 1);
    EXPECT_TRUE(Player().OwnerStaffs().contains(2));
    EXPECT_EQ(Player().OwnerStaffs().Get(2)->get(), Player().GetStaffProperty(2));  // the saved record itself
    // Teacher 1 is employed from the start, so the new teacher comes second in the list.
    ASSERT_EQ(Runtime().TeacherList().size(), 2u);
    EXPECT_EQ(Runtime().TeacherList()[1]->Type, 2);
    // The task manager is told the staff type with the re-check.
    const TaskMgr::Check& check = TaskMgr::Instance().Checks().back();
    EXPECT_EQ(check.type, TaskType::Staff);
    EXPECT_EQ(ParamAt<int32_t>(check.args, 0), 2);

    // Cleared so that the next comparison covers the events of one call.
    events.entries.clear();
    Player().LevelUpStaff(2, true);
    EXPECT_EQ(events.Events(),
              (std::vector<PEvent>{PEvent::UIStaffChanged, PEvent::TeacherUpdate, PEvent::StaffDataChage}));
    events.entries.clear();
    Player().LevelUpStaff(2, false);
    EXPECT_EQ(events.Events(), std::vector<PEvent>{PEvent::UIStaffChanged});
}

TEST_F(PlayerDataAssetsTest, StaffWhoseConditionHeldAtStartGetNoNoticeOnesThatBecomeHireableGetOne) {
    // Teacher 2 is hireable from popularity 50, the marmot and the repairman always (held at start).
    const size_t queued = QueuedNotices().size();
    Player().ChangedPopularity(5, true, false);
    EXPECT_TRUE(QueuedSince(queued).empty());
    // 10 + 5 + 35 reaches exactly 50, which makes teacher 2 hireable; the next change, to 51,
    // repeats the check and must not announce the teacher again.
    Player().ChangedPopularity(35, true, false);
    Player().ChangedPopularity(1, true, false);
    const std::vector<Item> notices = QueuedSince(queued);
    EXPECT_EQ(std::count(notices.begin(), notices.end(), Item{ItemType::Staff, "2000", 0}), 1);
    // The first count proves the right notice came; this one proves no other staff type was
    // announced, such as those whose condition already held at the start.
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const Item& i) { return i.type == ItemType::Staff; }),
              1);
}

TEST_F(PlayerDataAssetsTest, StaffLevelUpCoolDownRunsFromNow) {
    Advance(7);
    Player().SetStaffLevelUpTime(1, 2);
    // The clock was moved 7 s first, so a cool-down counted from the start of the run would give +
    // 30 and fail here.
    EXPECT_EQ(Player().GetStaffProperty(1)->LevelUpTime, kStartUnix + 7 + 30);
}

TEST_F(PlayerDataAssetsTest, StudentKindsUnlockByConditionAndAnnounceThemselves) {
    EventRecorder events({PEvent::StudentUnlocked});
    Player().ChangedPopularity(40, true, false);  // 50: kind 3
    EXPECT_TRUE(Player().IsStudentUnlock(3));
    EXPECT_FALSE(Player().IsStudentUnlock(2));
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(QueuedNotices().empty());
    // Popularity 50 also makes teacher 2 hireable, so finding the student last shows that the
    // student check runs after the staff check.
    EXPECT_EQ(QueuedNotices().back(), (Item{ItemType::Student, "3", 0}));
    ASSERT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(Param<int32_t>(events.entries[0], 0), 3);

    // Again with the event: StudentUnlocked once more, but no second notice.
    const size_t notices = QueuedNotices().size();
    // The flag asks for the event even though kind 3 is already unlocked, but the kind must not
    // enter StudentList twice.
    Player().UnlockNewStudent(3, true);
    EXPECT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(QueuedNotices().size(), notices);
    EXPECT_EQ(*Info().StudentList, (std::vector<int32_t>{1, 3}));
}

// Despite its name, UnlockStudentIds returns the kinds that were locked when the list was made.
// Unlocking kind 2 does not remove it, so code that needs the present state has to ask
// IsStudentUnlock.
TEST_F(PlayerDataAssetsTest, LockedStudentKindsFoundInTheRunStayListed) {
    const std::vector<int32_t>* locked = Player().UnlockStudentIds();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(*locked, (std::vector<int32_t>{2, 3}));
    Player().UnlockNewStudent(2, false);
    EXPECT_EQ(*Player().UnlockStudentIds(), (std::vector<int32_t>{2, 3}));
}

// The waiting list is first in, first out: from {3, 1, 2}, removing one drops the 3 and leaves {1,
// 2}.
TEST_F(PlayerDataAssetsTest, GraduatesWaitInOrderAndTheExamTakesThemFromTheFront) {
    EventRecorder events({PEvent::StudentCompleted});
    Player().AddGraduatesStudents({3, 1, 2});
    EXPECT_EQ(Info().GraduatesNums(), 3);
    EXPECT_EQ(TaskMgr::Instance().Checks().back().type, TaskType::FinishDriveSchool);
    Player().RemoveGraduatesStudents(1);
    EXPECT_EQ(Info().GraduatesStudents, (std::vector<int32_t>{1, 2}));
    // Asking for 5 when 2 are waiting empties the list instead of running past its end.
    Player().RemoveGraduatesStudents(5);
    EXPECT_TRUE(Info().GraduatesStudents.empty());
    // One event per call, not per student: one for the adding and one for each of the two
    // removals.
    EXPECT_EQ(events.Count(PEvent::StudentCompleted), 3u);
}

TEST_F(PlayerDataAssetsTest, StoreLevelUpRechecksStudentsAndTellsTheTasksItsKind) {
    // Kind 3 now depends on store level 2 instead of popularity, so the store level-up alone can
    // unlock it.
    tables["UnlockCondition"] =
        R"([{"ID": 1}, {"ID": 2, "NeedPopularity": 100}, {"ID": 3, "StoreLevel": 2}])";
    // SetUp has already started with the old rows. Both managers have to be dropped before Start,
    // or the new condition would not be read.
    ConfigManager::Instance().Dispose();
    PlayerData::Instance().Dispose();
    Start();
    EXPECT_FALSE(Player().IsStudentUnlock(3));
    Player().StoreLevelUp(true);
    EXPECT_EQ(Info().StoreLevel, 2);
    EXPECT_TRUE(Player().IsStudentUnlock(3));
    // [1] alone would read like a staff re-check of type 1: the type goes with it.
    bool sawStore = false;
    // Searched instead of taking the last check, because the student re-check may add checks of
    // its own. If there were several Store checks, the last one would decide.
    for (const TaskMgr::Check& check : TaskMgr::Instance().Checks()) {
        if (check.type == TaskType::Store) sawStore = ParamAt<int32_t>(check.args, 0) == 1;
    }
    EXPECT_TRUE(sawStore);
}

TEST_F(PlayerDataAssetsTest, TheatresAreRecordedOnce) {
    EXPECT_FALSE(Player().IsTheatreCompleted(10001));
    EXPECT_EQ(Player().GetTheatreCompletedCount(), 0);
    // Start makes checks of its own, so the test compares with this count and not with zero.
    const int64_t checks = TaskMgr::Instance().CheckCount();
    Player().CompletedTheatre(10001);
    // The repeat adds neither to the completed count nor to the task checks; otherwise a theatre
    // task could be fulfilled by the same theatre twice.
    Player().CompletedTheatre(10001);
    EXPECT_TRUE(Player().IsTheatreCompleted(10001));
    EXPECT_EQ(Player().GetTheatreCompletedCount(), 1);
    EXPECT_EQ(TaskMgr::Instance().CheckCount(), checks + 1);
}

TEST_F(PlayerDataAssetsTest, FallingPopularityRerunsTheChecksAndTakesNothingAway) {
    Player().ChangedPopularity(50, true, false);
    ASSERT_NE(Player().GetCarProperty("1003"), nullptr);
    ASSERT_TRUE(Player().IsStudentUnlock(3));
    // 60 - 55 leaves 5, below the 60 that car 1003 needs and the 50 that student kind 3 needs. The
    // conditions now fail, yet what was gained stays.
    Player().ChangedPopularity(-55, true, false);
    EXPECT_NE(Player().GetCarProperty("1003"), nullptr);
    EXPECT_TRUE(Player().IsStudentUnlock(3));
}
