// The task manager: building the task objects over the save's records and re-testing them.
#include "guide/TaskMgr.h"

#include <algorithm>

#include "data/player/PlayerData.h"

void TaskMgr::InitTask() {
    PlayerData& player = PlayerData::Instance();
    if (!mGuideTask && player.Info() && player.Info()->GuideTaskInfo) {
        mGuideTask = std::make_unique<GuideTask>();
        mGuideTask->Init(player.Info()->GuideTaskInfo);
    }
    if (!mHasAchievementMap) BuildAchievementTasks();
    CheckTask(TaskType::Default, {});
}

void TaskMgr::BuildAchievementTasks() {
    mHasAchievementMap = true;
    mAchievementTasks.clear();
    const auto* tasks = PlayerData::Instance().PlayerAchTasks();
    if (!tasks) return;
    for (const auto& data : *tasks) {
        if (!data) continue;
        auto task = std::make_shared<AchievementTask>();
        task->Init(data);
        mAchievementTasks.insert_or_assign(data->TaskID, std::move(task));
    }
}

// A task may sort the list or rebuild the map while it is tested: the walk goes over a copy of the handles.
void TaskMgr::CheckTask(TaskType type, const ObjectArray& args) {
    Record(type, args);
    const TaskEvent event{type, &args};
    if (mGuideTask) mGuideTask->Check(event);
    mCheckWalk.clear();
    for (const auto& [id, task] : mAchievementTasks) mCheckWalk.push_back(task);
    for (const auto& task : mCheckWalk) task->Check(event);
    mCheckWalk.clear();
}

void TaskMgr::Record(TaskType type, const ObjectArray& args) {
    ++mCheckCount;
    if (mChecks.size() == kKeptChecks) mChecks.pop_front();
    mChecks.push_back(Check{type, args});
}

void TaskMgr::RefreshAchievementTask() {
    ++mRefreshCount;
    BuildAchievementTasks();
}

int32_t TaskMgr::GetAchievementComTaskCount() {
    int32_t finished = 0;
    for (const auto& [id, task] : mAchievementTasks) finished += task->IsFinished() ? 1 : 0;
    mLastComCount = finished;
    return finished;
}

namespace {
int SortGroup(const TaskData& task) {
    if (task.IsFinish) return 2;
    return task.CanGetReward ? 0 : 1;
}
}  // namespace

// The player data hands the list out read-only; its order is this manager's to keep.
void TaskMgr::SortPlayerAchTask() {
    const auto* tasks = PlayerData::Instance().PlayerAchTasks();
    if (!tasks) return;
    auto& list = const_cast<std::vector<std::shared_ptr<TaskData>>&>(*tasks);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return (a ? SortGroup(*a) : 2) < (b ? SortGroup(*b) : 2);
    });
}

AchievementTask* TaskMgr::GetAchievementTask(int32_t taskId) const {
    const std::shared_ptr<AchievementTask>* task = mAchievementTasks.Get(taskId);
    return task ? task->get() : nullptr;
}

std::vector<int32_t> TaskMgr::AchievementTaskIds() const {
    std::vector<int32_t> ids;
    for (const auto& [id, task] : mAchievementTasks) ids.push_back(id);
    return ids;
}
