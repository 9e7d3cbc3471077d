// Task counters (guide task, running totals, achievement tasks), achievement levels, unlocked systems
// with their panels, and completed guides.
#include "PlayerTestSupport.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "game/screens/main/ToastProbe.h"
#include "support/LogCapture.h"

using namespace playertest;

namespace {

// A feature's panel that counts how it is opened.
class UnlockPanel : public BaseUI {
public:
    int inits = 0;
    int shows = 0;
    // 99 is a count no call here passes, so reading 0 later proves that the method ran and got an
    // empty array.
    size_t initParameters = 99;
    size_t showParameters = 99;

protected:
    void OnInit(const ObjectArray& p) override {
        ++inits;
        initParameters = p.size();
    }
    void OnShown(const ObjectArray& p) override {
        ++shows;
        showParameters = p.size();
        BaseUI::OnShown(p);
    }
};

// Starts each test with guides, panel templates and the panel's component type that the tests
// know, and gives short ways to read panels, achievement tasks and running totals.
class PlayerDataTasksTest : public PlayerFixture {
protected:
    void SetUp() override {
        // Guides 1 and 2 name each other, so completing one must not run round in a circle. The
        // tables, the component type and the view files all have to be in place before Start().
        tables["Guide"] = R"([
            {"GuideID": 1, "SystemBounds": [13, 9], "CompletedOtherGuides": [2]},
            {"GuideID": 2, "CompletedOtherGuides": [1]},
            {"GuideID": 3, "SystemBounds": [2]}])";
        engine::ComponentRegistry::Register<UnlockPanel>("UnlockPanel");
        // Only these two views get a template; UIMissing gets none, which the test of the missing
        // panel relies on.
        for (const char* view : {"UISignIn", "UIDriveManager"}) {
            WriteAsset(
                std::string("View/") + view + ".json",
                std::string(R"({"name": ")") + view + R"(", "components": [{"type": "UnlockPanel"}]})");
        }
        Start();
    }
    // Null when the view was not created or is not an UnlockPanel, so callers assert on it before
    // use.
    static UnlockPanel* Panel(std::string_view name) {
        return dynamic_cast<UnlockPanel*>(UIManager::Instance().TryGetView(name));
    }
    // Dereferences the map's entry and then the shared pointer in it without a check: the task
    // must be in the map.
    static TaskData& AchTask(int32_t id) {
        return **Info().AchievementData->AchTaskMap->Get(std::to_string(id));
    }
    // -1 stands for a type without a record, which keeps it apart from a total of 0.
    static engine::Decimal Total(int32_t type) {
        const engine::Decimal* total = Player().PlayerRecordData()->Get(std::to_string(type));
        return total ? *total : engine::Decimal(-1);
    }
};

}  // namespace

TEST_F(PlayerDataTasksTest, TheFirstStartCountsItsGrantsIntoTheRunningTotals) {
    // Types 22 and 3 have rows with a target: their totals start at 0; the two starting cars make 22 two.
    EXPECT_EQ(Total(22), engine::Decimal(2));
    EXPECT_EQ(Total(3), engine::Decimal(0));
    EXPECT_EQ(Total(14), engine::Decimal(-1));  // no row with a target
}

TEST_F(PlayerDataTasksTest, ACountFeedsTheGuideTaskTheTotalAndTheAchievementTasksOfItsType) {
    ASSERT_NE(Player().PlayerAchTasks(), nullptr);
    ASSERT_EQ(Player().PlayerAchTasks()->size(), 2u);
    EXPECT_EQ(AchTask(11).CurrentCount, engine::Decimal(2));  // type 22 shows its total from the start
    EXPECT_EQ(AchTask(12).CurrentCount, engine::Decimal(0));
    Info().AchievementData->RecordData->insert_or_assign("3",
                                                         engine::Decimal(40));  // gains before this level

    EventRecorder events({PEvent::DoGuideTaksEvent});
    // The 100 lands differently in each counter: the guide task goes from 0 to 100, while the
    // total goes from 40 to 140 and task 12 shows that total instead of adding 100 to its own 0.
    Player().UpdateAllTaskMap(TaskType::AddCoin, 100, {std::string("why")});
    EXPECT_EQ(Info().GuideTaskInfo->CurrentCount, engine::Decimal(100));  // guide task 1001 follows type 3
    EXPECT_EQ(Total(3), engine::Decimal(140));
    EXPECT_EQ(AchTask(12).CurrentCount, engine::Decimal(140));
    EXPECT_EQ(events.Count(PEvent::DoGuideTaksEvent), 1u);
    const TaskMgr::Check& check = TaskMgr::Instance().Checks().back();
    EXPECT_EQ(check.type, TaskType::AddCoin);
    // The caller's extra arguments are handed on to the task manager's check unchanged.
    EXPECT_EQ(ParamAt<std::string>(check.args, 0), "why");

    // A type with no running total counts only from when its level became current.
    Player().UpdateAllTaskMap(TaskType::GetIncomDouble, 1);
    Player().ReachedAchievement(1);
    ASSERT_EQ(Player().GetPlayerCurrentAchID(), 2);
    // The count made before level 2 became current is lost to task 22, whereas task 21 below takes
    // over the total of 140 at once.
    EXPECT_EQ(AchTask(22).CurrentCount, engine::Decimal(0));
    EXPECT_EQ(AchTask(21).CurrentCount, engine::Decimal(140));
    Player().UpdateAllTaskMap(TaskType::GetIncomDouble, 1);
    EXPECT_EQ(AchTask(22).CurrentCount, engine::Decimal(1));
}

TEST_F(PlayerDataTasksTest, ReachingALevelMovesToTheNextAndTheLastLevelKeepsItsTasks) {
    // Asked for before the refresh count is read, so that getting the list for the first time
    // cannot add to the difference checked below.
    Player().PlayerAchTasks();
    const int32_t refreshes = TaskMgr::Instance().RefreshCount();
    Player().ReachedAchievement(1);
    EXPECT_EQ(Player().GetPlayerCurrentAchID(), 2);
    EXPECT_TRUE(Player().IsReachAchievement(1));
    EXPECT_EQ(TaskMgr::Instance().RefreshCount(), refreshes + 1);
    EXPECT_EQ(TaskMgr::Instance().AchievementTaskIds(), (std::vector<int32_t>{21, 22}));
    EXPECT_EQ(TaskMgr::Instance().Checks().back().type, TaskType::Default);
    // Tasks 21 and 22 replace 11 and 12 in the map instead of joining them.
    ASSERT_EQ(Info().AchievementData->AchTaskMap->size(), 2u);

    const auto* tasks = Player().PlayerAchTasks();
    // Level 2 has no successor: it is recorded as reached, yet stays current with the same list
    // object and tasks.
    Player().ReachedAchievement(2);
    EXPECT_EQ(Player().GetPlayerCurrentAchID(), 2);
    EXPECT_EQ(*Info().AchievementData->ReachedAchIds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Player().PlayerAchTasks(), tasks);
    std::vector<int32_t> kept;
    for (const auto& task : *Player().PlayerAchTasks()) kept.push_back(task->TaskID);
    std::sort(kept.begin(), kept.end());  // the task manager keeps the list sorted by state
    EXPECT_EQ(kept, (std::vector<int32_t>{21, 22}));
}

TEST_F(PlayerDataTasksTest, AnAchievementTaskWhoseRowIsGoneIsLeftAlone) {
    // No achievement row has the ID 99, so the update finds a task whose type it cannot look up
    // and must pass over it.
    Info().AchievementData->AchTaskMap->insert_or_assign(
        "99", std::make_shared<TaskData>(TaskData{99, false, false, 5}));
    Player().UpdateAllTaskMap(TaskType::AddCoin, 10);
    EXPECT_EQ(AchTask(99).CurrentCount, engine::Decimal(5));
}

TEST_F(PlayerDataTasksTest, TheGuideTaskChainStopsAtItsEnd) {
    // The reference stays good through both calls because the guide task is changed in place, not
    // replaced.
    TaskData& guide = *Info().GuideTaskInfo;
    // Values left over from the finished task, so that the reset to 0 and false can be seen.
    guide.CurrentCount = 5;
    guide.CanGetReward = true;
    Player().SetNewGuideTask();
    EXPECT_EQ(guide.TaskID, 1002);
    EXPECT_EQ(guide.CurrentCount, engine::Decimal(0));
    EXPECT_FALSE(guide.CanGetReward);
    // 1002 is the end of the chain, so a further call keeps it.
    Player().SetNewGuideTask();
    EXPECT_EQ(guide.TaskID, 1002);
}

TEST_F(PlayerDataTasksTest, UnlockingASystemOnceRaisesItsEventAndOpensItsPanel) {
    EventRecorder events({PEvent::SystemUnlocked});
    Player().UnlockSystem(13, true);
    UnlockPanel* signIn = Panel("UISignIn");
    ASSERT_NE(signIn, nullptr);
    EXPECT_TRUE(signIn->IsShow());
    EXPECT_TRUE(signIn->sceneObject()->activeSelf());
    EXPECT_EQ(signIn->inits, 1);
    EXPECT_EQ(signIn->shows, 1);
    EXPECT_EQ(signIn->initParameters, 0u);
    EXPECT_EQ(signIn->showParameters, 0u);

    // Unlocked already: no second event, and the panel, hidden meanwhile, stays hidden.
    signIn->Hide();
    // The event is asked for again, so the count staying at one comes from the system being known
    // already, not from the flag.
    Player().UnlockSystem(13, true);
    EXPECT_TRUE(Player().IsSystemUnlocked(13, false));
    EXPECT_EQ(events.entries.size(), 1u);
    EXPECT_FALSE(signIn->IsShow());
    EXPECT_EQ(signIn->shows, 1);
}

TEST_F(PlayerDataTasksTest, APanelOpensWithoutTheEventAndAMissingPanelOpensNothing) {
    EventRecorder events({PEvent::SystemUnlocked});
    testsupport::LogCapture log;
    // The flag holds back only the event; the panel opens either way.
    Player().UnlockSystem(2, false);
    EXPECT_TRUE(events.entries.empty());
    ASSERT_NE(Panel("UIDriveManager"), nullptr);
    EXPECT_TRUE(Panel("UIDriveManager")->IsShow());

    Player().UnlockSystem(4, true);  // names a panel that has no template
    Player().UnlockSystem(9, true);  // names no panel
    EXPECT_EQ(events.entries.size(), 2u);
    EXPECT_FALSE(UIManager::Instance().ContainsView("UIMissing"));
    EXPECT_EQ(UIManager::Instance().ViewList(), std::vector<std::string>{"UIDriveManager"});
    // The one error comes from system 4 and its missing template; system 9, which names no panel,
    // logs nothing.
    EXPECT_EQ(log.errors.size(), 1u);
    // System 4 is recorded as unlocked even though its panel could not open, and the list keeps
    // the order of unlocking.
    EXPECT_EQ(*Info().UnlockedSystemList, (std::vector<int32_t>{2, 4, 9}));
}

TEST_F(PlayerDataTasksTest, ALockedSystemShowsItsTipWhenAsked) {
    EXPECT_FALSE(Player().IsSystemUnlocked(13, false));
    EXPECT_FALSE(toastprobe::IsShown());
    EXPECT_FALSE(Player().IsSystemUnlocked(13, true));
    EXPECT_EQ(toastprobe::Shown(), "签到暂未开放");
    // Cleared so that the last check cannot see this tip and take it for a new one.
    toastprobe::Dismiss();
    Player().UnlockSystem(13, false);
    EXPECT_TRUE(Player().IsSystemUnlocked(13, true));
    EXPECT_FALSE(toastprobe::IsShown());
}

TEST_F(PlayerDataTasksTest, LockingRaisesTheEventEvenWhenNothingWasUnlocked) {
    EventRecorder events({PEvent::SystemUnlocked});
    // System 5 was never unlocked; the flag alone decides whether the event is raised.
    Player().LockSystem(5, true);
    Player().LockSystem(5, false);
    EXPECT_EQ(events.entries.size(), 1u);
    // Now the system really is in the list, so the silent lock has something to remove.
    Player().UnlockSystem(5, false);
    Player().LockSystem(5, false);
    EXPECT_FALSE(Player().IsSystemUnlocked(5, false));
}

TEST_F(PlayerDataTasksTest, CompletingAGuideUnlocksItsSystemsAndTheGuidesNamedWithIt) {
    EventRecorder events({PEvent::SystemUnlocked});
    Player().CompleteGuide(1);
    // Guide 2 comes in through guide 1, and its own mention of guide 1 adds no second entry.
    EXPECT_EQ(*Info().CompletedGuideList, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Player().IsGuideCompleted(2));
    EXPECT_TRUE(Player().IsSystemUnlocked(13, false));
    EXPECT_TRUE(Player().IsSystemUnlocked(9, false));
    EXPECT_TRUE(Player().DirveRankIsUnlock);  // the ranking's unlock reached the player data
    // One event each for systems 13 and 9; guide 2 is bound to no system.
    EXPECT_EQ(events.entries.size(), 2u);

    // Again: nothing new is recorded; a guide the tables lack is recorded all the same.
    Player().CompleteGuide(1);
    Player().CompleteGuide(77);
    EXPECT_EQ(*Info().CompletedGuideList, (std::vector<int32_t>{1, 2, 77}));
    EXPECT_FALSE(Player().IsGuideCompleted(3));
}

TEST_F(PlayerDataTasksTest, AWatchedAdvertisementCountsOneAdView) {
    Player().OnUpdateTaskAdReward();
    const TaskMgr::Check& check = TaskMgr::Instance().Checks().back();
    EXPECT_EQ(check.type, TaskType::ADShowCount);
    // Unlike the coin count above with its "why", this check carries no arguments.
    EXPECT_TRUE(check.args.empty());
}
