// Runs the game's tasks: hosts their stepping, keeps the tasks it made until they are found stopped,
// runs delayed actions and hands out cached waits counted in tenths of a second.
// Every task is made for an owner (a delayed action's is the action's own); once the owner is gone the
// task ends without resuming. The list is pruned from the back in Update.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/core/Task.h"

class TaskManager : public SingletonBehaviour<TaskManager> {
public:
    TaskPtr CreateTask(engine::Owner owner, engine::Routine routine, bool autoStart = true,
                       bool ignoreKill = false);
    // Owned by the action's owner.
    TaskPtr CreateTask(float delay, engine::Action action, bool autoStart = true, bool ignoreKill = false);
    static engine::Routine DelayAction(float delay, engine::Action action);

    // The wait of n tenths of a second; one object per n, shared by every caller.
    const engine::WaitForSeconds& GetWaitForIntSeconds(int n);

    // Stops and drops every listed task that is not exempt.
    void StopAllTask();
    // Runs `routine` beside the task, for as long as the task's owner lives.
    void CreateWrapper(const TaskPtr& task, engine::Routine routine);

    // Starts a stepping routine on this component (used by Task::Start); the stepping checks the owner.
    void BeginStepping(engine::Routine stepping);

    size_t TaskCount() const { return mTaskList.size(); }

protected:
    void Update() override;

private:
    static engine::Routine WhileOwned(engine::Owner owner, engine::Routine routine);

    std::map<int, std::unique_ptr<engine::WaitForSeconds>> mWaitForSecMap;
    std::vector<TaskPtr> mTaskList;
};
