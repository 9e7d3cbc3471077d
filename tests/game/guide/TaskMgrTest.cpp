// Tasks over the player's save on the real tables: the guide-task chain counts from the player data's
// events, becomes claimable, pays once and moves on; the achievement levels complete and move on; both
// survive a restart.
#include <gtest/gtest.h>

#include <vector>

#include "data/config/ConfigManager.h"
#include "framework/core/PEventSystem.h"
#include "guide/TaskMgr.h"
#include "guide/TaskReward.h"
#include "TaskFixture.h"

namespace {

// The tests act on the player (buying, hiring, graduating, earning) and read the tasks straight
// afterwards without running a frame, since progress arrives through events during the call. Guide
// tasks form a chain from 1001 upwards, so a test that needs a later one must first earn and claim
// those before it with ClaimGuide. Achievement tasks of a level run side by side, and their
// GetReward pays by itself. Two tests bypass the manager and feed a standalone GuideTask over a
// bare record, which isolates the pass rule from the chain.
class TaskMgrTest : public tasktest::TaskFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_NE(Tasks().GuideTaskData(), nullptr) << Errors();
    }
    // Claims the current guide task as the panel does: the payout, then the claim.
    static void ClaimGuide() {
        // Read before the claim, because GetReward moves the guide on and the row would then be
        // that of the next task.
        const GuideTaskCfg* cfg = Guide().CfgData();
        ASSERT_NE(cfg, nullptr);
        ASSERT_TRUE(Guide().IsClaimable()) << cfg->ID;
        TaskReward::Pay(cfg->RewardType, cfg->RewardNumber, cfg->RewardOrnaments);
        Guide().GetReward();
    }
    static void BuyFirstCone() { Player().UnlockOrUpgradeOrnament("trafficecone", 1, true, false); }
    static void HireCoach() { Player().LevelUpStaff(2, true); }
    // Each entry is one graduate, so Graduates(4) moves a counting task on by 4.
    static std::vector<int32_t> Graduates(int n) { return std::vector<int32_t>(static_cast<size_t>(n), 1); }
};

TEST_F(TaskMgrTest, TheFirstGuideTaskWaitsForItsOrnamentThenPaysOnceAndTheNextFollows) {
    EXPECT_EQ(GuideRecord().TaskID, 1001);
    EXPECT_FALSE(Guide().CanGetReward());
    BuyFirstCone();
    EXPECT_TRUE(Guide().IsClaimable());
    EXPECT_EQ(GuideRecord().CurrentCount, engine::Decimal(1));  // a state task shows 1 once passed

    // Taken after the purchase, so the difference holds the reward alone and not the price of the
    // cone.
    const int64_t coins = Coins();
    ClaimGuide();
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(GuideRecord().TaskID, 1002);
    EXPECT_EQ(Guide().CfgData()->ID, 1002);
    EXPECT_FALSE(Guide().CanGetReward());
    EXPECT_FALSE(Guide().IsFinished());
    EXPECT_EQ(Player().Info()->AchievementData->RecordData->Get("21"), nullptr);  // no achievement counts claims
}

TEST_F(TaskMgrTest, ACountedGuideTaskCountsOnlyWhatHappensWhileItIsCurrent) {
    BuyFirstCone();
    ClaimGuide();
    Player().AddGraduatesStudents(Graduates(4));  // while 1002 (hire a coach) is current
    HireCoach();
    ASSERT_TRUE(Guide().IsClaimable());
    ClaimGuide();
    ASSERT_EQ(GuideRecord().TaskID, 1003);  // five graduates
    // The four earlier graduates are not carried over. If they were, the next four would make 8
    // and pass the target of five, instead of stopping at 4.
    EXPECT_EQ(GuideRecord().CurrentCount, engine::Decimal(0));
    Player().AddGraduatesStudents(Graduates(4));
    EXPECT_EQ(GuideRecord().CurrentCount, engine::Decimal(4));
    EXPECT_FALSE(Guide().CanGetReward());
    Player().AddGraduatesStudents(Graduates(1));
    EXPECT_TRUE(Guide().IsClaimable());
    EXPECT_TRUE(Player().IsSystemUnlocked(7, false));  // 1002's system
}

TEST_F(TaskMgrTest, ASuccessorWhoseCarIsOwnedIsClaimableBeforeTheClaimIsAnnounced) {
    // Reads the task from inside the event, since a check made after the claim could not show
    // which came first. Each event overwrites claimable, so the value left at the end belongs to
    // the last claim.
    struct Probe : IPEventHandler {
        bool claimable = false;
        int heard = 0;
        bool OnEvent(PEvent, const PEventInfo&) override {
            ++heard;
            claimable = TaskMgr::Instance().GuideTaskData()->IsClaimable();
            return true;
        }
    } probe;
    // The probe lives on the stack and is registered without an owner, so it has to be
    // unregistered by hand before it goes out of scope.
    PEventSystem::Instance().RegisterEvent(PEvent::CompleteGuideTask, &probe, engine::Owner::None());
    BuyFirstCone();
    ClaimGuide();
    HireCoach();
    ClaimGuide();
    Player().AddGraduatesStudents(Graduates(5));
    // The car arrives while 1003 is still current, so 1004 can pass only by looking at what the
    // player owns, not by hearing of the purchase.
    Player().GetNewCar("1003", false);  // 1004 wants car 1003
    ClaimGuide();
    PEventSystem::Instance().UnRegisterEvent(PEvent::CompleteGuideTask, &probe);
    EXPECT_EQ(GuideRecord().TaskID, 1004);
    // One announcement for each claim: 1001, 1002 and 1003.
    EXPECT_EQ(probe.heard, 3);
    EXPECT_TRUE(probe.claimable);
}

// The state rows of the guide table against the events that carry arguments.
TEST_F(TaskMgrTest, StoreAndStaffLevelUpsPassOnlyTheTasksOfTheirOwnKind) {
    struct Case {
        int32_t taskId;  // a row of the guide table
        TaskType fed;
        ObjectArray args;
        bool passes;
    };
    const ObjectArray storeArgs{int32_t{1}};
    const ObjectArray coachArgs{int32_t{2}};
    const std::vector<Case> cases = {
        {1008, TaskType::Store, storeArgs, true},     // any store level-up, whatever the parameter
        {1008, TaskType::Staff, storeArgs, false},    // [1] from a staff level-up is staff type 1
        {1008, TaskType::Default, {}, false},
        {1002, TaskType::Store, coachArgs, false},   // a staff task with a level needs that level
        {1002, TaskType::Staff, coachArgs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taskId << " fed " << static_cast<int>(c.fed));
        // A new record and task for each case, so progress from one cannot leak into the next.
        auto record = std::make_shared<TaskData>();
        record->TaskID = c.taskId;
        GuideTask task;
        task.Init(record);
        // The event only points at the arguments, which stay alive because the case outlives the
        // call.
        task.Check(TaskEvent{c.fed, &c.args});
        EXPECT_EQ(task.CanGetReward(), c.passes);
    }
    HireCoach();  // now the coach has level 1
    auto record = std::make_shared<TaskData>();
    record->TaskID = 1002;
    GuideTask task;
    task.Init(record);
    // An event without arguments is enough here, because the level is read from the player; the
    // matching arguments above failed while the coach was not hired.
    task.Check(TaskEvent{});
    EXPECT_TRUE(task.CanGetReward());
}

TEST_F(TaskMgrTest, AnAchievementLevelCompletesOnItsLastClaimAndTheNextLevelsTasksFollow) {
    ASSERT_EQ(Player().GetPlayerCurrentAchID(), 1);
    ASSERT_EQ(Tasks().AchievementTaskIds(), (std::vector<int32_t>{1, 2, 3, 4}));
    // These three lines satisfy tasks 1, 3 and 4 and leave the ornament task open.
    Player().AddGraduatesStudents(Graduates(20));
    Player().ChangedCoin(engine::Decimal(10000), false, false);
    for (const char* car : {"1002", "1003", "1004"}) Player().GetNewCar(car, false);
    AchievementTask* graduates = Tasks().GetAchievementTask(1);
    ASSERT_NE(graduates, nullptr);
    EXPECT_TRUE(graduates->IsClaimable());
    EXPECT_TRUE(Tasks().GetAchievementTask(3)->IsClaimable());
    EXPECT_TRUE(Tasks().GetAchievementTask(4)->IsClaimable());
    EXPECT_FALSE(Tasks().GetAchievementTask(2)->IsClaimable());  // eight ornaments
    // The sort puts the claimable tasks first.
    EXPECT_FALSE(Player().PlayerAchTasks()->back()->CanGetReward);

    // Keeps the two announcements apart: a counter for single tasks and a list of level ids, where
    // -1 would reveal an event that came without its id.
    struct Probe : IPEventHandler {
        std::vector<int32_t> reached;
        int tasks = 0;
        bool OnEvent(PEvent evt, const PEventInfo& info) override {
            if (evt == PEvent::ReachedAchievement) reached.push_back(ParamAt<int32_t>(info.param, 0, -1));
            if (evt == PEvent::ReachedAchievementTask) ++tasks;
            return true;
        }
    } probe;
    PEventSystem::Instance().RegisterEvent(PEvent::ReachedAchievement, &probe, engine::Owner::None());
    PEventSystem::Instance().RegisterEvent(PEvent::ReachedAchievementTask, &probe, engine::Owner::None());
    const int64_t coins = Coins();
    // Task 2 is held back so that the level stays open, which the empty list of reached levels
    // confirms below.
    for (int32_t id : {1, 3, 4}) Tasks().GetAchievementTask(id)->GetReward();
    // Two of the three claims pay coins, 1000 and 2000; the third gives an ornament.
    EXPECT_EQ(Coins(), coins + 1000 + 2000);
    EXPECT_EQ(Tasks().GetAchievementComTaskCount(), 3);
    EXPECT_TRUE(Player().IsReachOrnamentLevel("tree", 2));  // the car task's ornament
    EXPECT_TRUE(probe.reached.empty());

    AchievementTask* ornaments = Tasks().GetAchievementTask(2);
    // Sets the count instead of buying eight ornaments. The CheckTask call is still needed, as it
    // is what turns a reached count into a claimable task.
    ornaments->Data()->CurrentCount = 8;
    Tasks().CheckTask(TaskType::Default, {});
    ASSERT_TRUE(ornaments->IsClaimable());
    ornaments->GetReward();
    PEventSystem::Instance().UnRegisterEvents(&probe);
    EXPECT_EQ(probe.reached, (std::vector<int32_t>{1}));
    EXPECT_EQ(probe.tasks, 4);
    EXPECT_EQ(Player().GetPlayerCurrentAchID(), 2);
    EXPECT_TRUE(Player().IsReachAchievement(1));
    // Level 2 uses the same ids 1 to 4, so the ids cannot prove the change; the task type checked
    // next does.
    EXPECT_EQ(Tasks().AchievementTaskIds(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Tasks().GetAchievementTask(1)->CfgData()->TaskType, 18);  // level 2's first row
    EXPECT_EQ(Tasks().GetAchievementComTaskCount(), 0);
}

TEST_F(TaskMgrTest, ClaimsAndCountsSurviveARestartAndAreNotPaidAgain) {
    BuyFirstCone();
    ClaimGuide();
    Player().AddGraduatesStudents(Graduates(20));
    Tasks().GetAchievementTask(1)->GetReward();
    // Taken after both payouts, so a reward paid again on loading would show as a higher balance.
    const int64_t coins = Coins();
    SaveAndRelaunch();
    Boot();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(GuideRecord().TaskID, 1002);
    EXPECT_FALSE(Guide().CanGetReward());
    // Looked up again, since a task pointer from before the restart belongs to the previous run.
    AchievementTask* graduates = Tasks().GetAchievementTask(1);
    ASSERT_NE(graduates, nullptr);
    EXPECT_TRUE(graduates->IsFinished());
    EXPECT_FALSE(graduates->IsClaimable());
    EXPECT_EQ(Tasks().GetAchievementComTaskCount(), 1);
    EXPECT_EQ(graduates->Data()->CurrentCount, engine::Decimal(20));
}

TEST_F(TaskMgrTest, ATaskOfAnUnknownTypeOrWithoutItsRowNeverPasses) {
    auto record = std::make_shared<TaskData>();
    record->TaskID = 99999;
    // A count far beyond a usual target, so a shortfall cannot be the reason the task does not
    // pass.
    record->CurrentCount = 1000000;
    GuideTask task;
    task.Init(record);
    task.Check(TaskEvent{});
    EXPECT_FALSE(task.CanGetReward());
    EXPECT_EQ(task.CfgData(), nullptr);
    auto other = std::make_shared<TaskData>();
    task.Init(other);  // a second Init does nothing
    EXPECT_EQ(task.Data(), record.get());
}

}  // namespace
