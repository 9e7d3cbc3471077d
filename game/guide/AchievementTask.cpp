// The achievement task's test and claim.
#include "guide/AchievementTask.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "guide/TaskMgr.h"
#include "guide/TaskReward.h"

// Ties a saved task to its config row and carries out its claim. The row is looked up once under
// the level current at that moment, and without it neither the check nor the claim does anything.
// A claim marks the record, pays, and then tests whether the whole level is done.
void AchievementTask::OnInit(const std::shared_ptr<TaskData>& data) {
    BaseTask::OnInit(data);
    if (!mData) return;
    mCfg = ConfigManager::Instance().GetAchievementTaskData(PlayerData::Instance().GetPlayerCurrentAchID(), mData->TaskID);
}

void AchievementTask::OnCheck(const TaskEvent& event) {
    if (mCfg) CheckCondition(TaskCondition::Of(*mCfg), event);
}

void AchievementTask::SetGetRewardValue(bool value) {
    BaseTask::SetGetRewardValue(value);
    TaskMgr::Instance().SortPlayerAchTask();
}

// Reaching the level rebuilds the task manager's map, which holds this task: it is kept alive until
// the claim returns.
void AchievementTask::GetReward() {
    if (!mData || !mCfg) return;
    const std::shared_ptr<AchievementTask> keepAlive = shared_from_this();
    // Marks this task finished first; otherwise LevelComplete would still count it as open.
    BaseTask::GetReward();
    TaskReward::Pay(mCfg->RewardType, mCfg->RewardNumber, mCfg->RewardOrnaments);
    mFinishedAll = LevelComplete();
    if (mFinishedAll) {
        PlayerData& player = PlayerData::Instance();
        // Read before ReachedAchievement, which can move the current level on, so the event and
        // the call name the same level.
        const int32_t level = player.GetPlayerCurrentAchID();
        PEventSystem::Instance().BroadcastEvent(PEvent::ReachedAchievement, this, {level});
        player.ReachedAchievement(level);
    }
    PEventSystem::Instance().BroadcastEvent(PEvent::ReachedAchievementTask, this);
    TaskMgr::Instance().SortPlayerAchTask();
}

bool AchievementTask::LevelComplete() {
    const auto* tasks = PlayerData::Instance().PlayerAchTasks();
    if (!tasks) return false;
    for (const auto& task : *tasks) {
        // One unfinished record is enough to keep the level open; null entries are ignored.
        if (task && !task->IsFinish) return false;
    }
    return true;
}
