// A task's stepping routine runs on the task manager and re-yields what the task's routine yields.
#include "framework/core/Task.h"

#include "framework/core/TaskManager.h"

std::shared_ptr<Task> Task::Make(engine::Routine routine, bool autoStart, bool ignoreKill) {
    std::shared_ptr<Task> task(new Task(std::move(routine)));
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
    if (!Finished.IsNull()) {
        FinishedCallback done = Finished;
        Finished = nullptr;
        done(true);
    } else {
        Finished = nullptr;
    }
}

engine::Routine Task::Stepping(std::shared_ptr<Task> task) {
    while (task->mRunning) {
        if (task->mPaused) {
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
    if (!task->Finished.IsNull()) {
        FinishedCallback done = task->Finished;
        task->Finished = nullptr;
        done(false);
    } else {
        task->Finished = nullptr;
    }
}
