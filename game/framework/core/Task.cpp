// A task's stepping routine runs on the task manager and re-yields what the task's routine yields.
#include "framework/core/Task.h"

#include "framework/core/TaskManager.h"

// Start hands the task manager a stepping coroutine that holds the task by shared pointer, so the
// task lives as long as its stepping. Each step checks the owner, then the pause flag, then
// advances the routine.
std::shared_ptr<Task> Task::Make(engine::Owner owner, engine::Routine routine, bool autoStart,
                                 bool ignoreKill) {
    std::shared_ptr<Task> task(new Task(owner, std::move(routine)));
    if (autoStart) task->Start();
    task->mIgnorePatchKill = ignoreKill;
    return task;
}

void Task::Start() {
    mStoped = false;
    mPaused = false;
    mRunning = true;
    TaskManager::Instance()->BeginStepping(Stepping(shared_from_this()));
}

void Task::Stop() {
    mStoped = true;
    mRunning = false;
    Finish(true);
}

void Task::Finish(bool stopped) {
    FinishedCallback done = Finished;
    // Cleared before the call so the callback runs once: after Stop, a suspended stepping still
    // leaves its loop and calls Finish(false).
    Finished = nullptr;
    done.InvokeIfAlive(stopped);
}

engine::Routine Task::Stepping(std::shared_ptr<Task> task) {
    bool stopped = false;
    while (task->mRunning) {
        if (task->mOwner.Gone()) {
            task->mStoped = true;
            task->mRunning = false;
            stopped = true;
            break;
        }
        if (task->mPaused) {
            // Yielding keeps a paused task in the loop, where its owner is still checked.
            co_yield nullptr;
            continue;
        }
        if (task->mRoutine.MoveNext()) {
            co_yield engine::Yield(task->mRoutine.Current());
        } else {
            task->mStoped = true;
            task->mRunning = false;
        }
    }
    task->Finish(stopped);
}
