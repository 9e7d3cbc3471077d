// Placeholder task manager: the record of the re-checks and of the achievement tasks.
#include "guide/TaskMgr.h"

#include "data/player/PlayerData.h"

void TaskMgr::CheckTask(TaskType type, const ObjectArray& args) {
    ++mCheckCount;
    if (mChecks.size() == kKeptChecks) mChecks.pop_front();
    mChecks.push_back(Check{type, args});
}

void TaskMgr::RefreshAchievementTask() {
    ++mRefreshCount;
    mAchievementTaskIds.clear();
    if (const auto* tasks = PlayerData::Instance().PlayerAchTasks()) {
        for (const auto& task : *tasks) mAchievementTaskIds.push_back(task->TaskID);
    }
}
