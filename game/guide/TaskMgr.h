// The task manager: the one guide task and the tasks of the current achievement level, re-tested after
// every progress event the player data counts. It also keeps the latest re-checks it was asked for (the
// fed task type, Default when none, with the arguments), which the tests and the developer screen read.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "data/player/TaskType.h"
#include "engine/serial/OrderedMap.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/Singleton.h"
#include "guide/AchievementTask.h"
#include "guide/GuideTask.h"

class TaskMgr : public Singleton<TaskMgr> {
public:
    struct Check {
        TaskType type = TaskType::Default;
        ObjectArray args;
    };
    static constexpr size_t kKeptChecks = 64;
    using AchievementTasks = engine::OrderedMap<int32_t, std::shared_ptr<AchievementTask>>;

    // Once at start-up, after the player data is created: the task objects over the saved records.
    void InitTask();
    // Re-tests every task. The type tells which kind of event carried the arguments: a store level-up
    // [1] and a staff level-up [type] pass only the tasks of their own kind.
    void CheckTask(TaskType type, const ObjectArray& args);
    // The current level's task list was rebuilt: the achievement tasks follow it.
    void RefreshAchievementTask();
    // Finished tasks of the current level (kept as the last count).
    int32_t GetAchievementComTaskCount();
    // Claimable first, then in progress, then finished (both flags set counts as finished).
    void SortPlayerAchTask();

    // Null before InitTask.
    GuideTask* GuideTaskData() const { return mGuideTask.get(); }
    const AchievementTasks& AchievementTaskData() const { return mAchievementTasks; }
    AchievementTask* GetAchievementTask(int32_t taskId) const;

    // The latest re-checks, oldest first (at most kKeptChecks), and how many there were in all.
    const std::deque<Check>& Checks() const { return mChecks; }
    int64_t CheckCount() const { return mCheckCount; }
    int32_t RefreshCount() const { return mRefreshCount; }
    std::vector<int32_t> AchievementTaskIds() const;

private:
    friend class Singleton<TaskMgr>;
    TaskMgr() = default;

    void BuildAchievementTasks();
    void Record(TaskType type, const ObjectArray& args);

    std::unique_ptr<GuideTask> mGuideTask;
    AchievementTasks mAchievementTasks;
    bool mHasAchievementMap = false;
    int32_t mLastComCount = 0;
    std::vector<std::shared_ptr<AchievementTask>> mCheckWalk;  // kept for its capacity; no task test starts another check
    std::deque<Check> mChecks;
    int64_t mCheckCount = 0;
    int32_t mRefreshCount = 0;
};
