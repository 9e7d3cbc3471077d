// Placeholder until the tutorial's task manager exists: it records each re-check it is asked for (the
// task type that fed it, Default when none, with the arguments) and keeps the ids of the current
// achievement tasks, taken from PlayerData::PlayerAchTasks as the real manager builds its task objects.
// The real manager replaces it; the call sites stay.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/player/TaskType.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/Singleton.h"

class TaskMgr : public Singleton<TaskMgr> {
public:
    struct Check {
        TaskType type = TaskType::Default;
        ObjectArray args;
    };
    static constexpr size_t kKeptChecks = 64;

    // The arguments alone cannot tell a staff re-check [type] from a store re-check [1]: the type comes too.
    void CheckTask(TaskType type, const ObjectArray& args);
    void RefreshAchievementTask();

    // The latest re-checks, oldest first (at most kKeptChecks), and how many there were in all.
    const std::deque<Check>& Checks() const { return mChecks; }
    int64_t CheckCount() const { return mCheckCount; }
    int32_t RefreshCount() const { return mRefreshCount; }
    const std::vector<int32_t>& AchievementTaskIds() const { return mAchievementTaskIds; }

private:
    friend class Singleton<TaskMgr>;
    TaskMgr() = default;

    std::deque<Check> mChecks;
    int64_t mCheckCount = 0;
    int32_t mRefreshCount = 0;
    std::vector<int32_t> mAchievementTaskIds;
};
