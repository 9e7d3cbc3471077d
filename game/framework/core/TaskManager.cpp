// Task creation, pruning and cached waits.
#include "framework/core/TaskManager.h"

#include "engine/runtime/Time.h"

// Lists each task it creates until Update finds it stopped, while the stepping itself runs as
// routines on this component. Delayed actions become ordinary tasks through DelayAction, and
// StopAllTask ends the listed ones early.
TaskPtr TaskManager::CreateTask(engine::Owner owner, engine::Routine routine, bool autoStart,
                                bool ignoreKill) {
    TaskPtr task = Task::Make(owner, std::move(routine), autoStart, ignoreKill);
    mTaskList.push_back(task);
    return task;
}

TaskPtr TaskManager::CreateTask(float delay, engine::Action action, bool autoStart, bool ignoreKill) {
    // Read before the action is moved into the routine; argument order inside one call is not
    // fixed.
    const engine::Owner owner = action.owner();
    return CreateTask(owner, DelayAction(delay, std::move(action)), autoStart, ignoreKill);
}

engine::Routine TaskManager::DelayAction(float delay, engine::Action action) {
    const float frame = engine::Time::deltaTime();
    // Waits at least one frame's time: a delay of 0 with a frame of 0.02 s becomes 0.02.
    if (delay < frame) delay = frame;
    co_yield engine::WaitForSeconds{delay};
    action.InvokeIfAlive();
}

const engine::WaitForSeconds& TaskManager::GetWaitForIntSeconds(int n) {
    auto& slot = mWaitForSecMap[n];
    // For n = 5 the wait is 0.5 s.
    if (!slot) slot = std::make_unique<engine::WaitForSeconds>(engine::WaitForSeconds{static_cast<float>(n) * 0.1f});
    return *slot;
}

void TaskManager::StopAllTask() {
    // From the back, so an erase does not shift the entries still to be visited.
    for (size_t i = mTaskList.size(); i-- > 0;) {
        TaskPtr task = mTaskList[i];
        if (task && task->IgnorePatchKill()) continue;
        if (task && !task->Stoped()) task->Stop();
        mTaskList.erase(mTaskList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TaskManager::CreateWrapper(const TaskPtr& task, engine::Routine routine) {
    if (task) BeginStepping(WhileOwned(task->GetOwner(), std::move(routine)));
}

engine::Routine TaskManager::WhileOwned(engine::Owner owner, engine::Routine routine) {
    while (!owner.Gone() && routine.MoveNext()) co_yield engine::Yield(routine.Current());
}

void TaskManager::BeginStepping(engine::Routine stepping) { StartRoutine(std::move(stepping)); }

void TaskManager::Update() {
    for (size_t i = mTaskList.size(); i-- > 0;) {
        // Paused tasks and tasks not yet started are not marked stopped, so they stay listed.
        if (!mTaskList[i] || mTaskList[i]->Stoped()) {
            mTaskList.erase(mTaskList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
