// The handle of one resumable routine run by the task manager: start, pause, resume, stop, and one
// Finished call when it ends (true when stopped, false when the routine ran out).
// Deliberate: Start does not test whether the task already runs; each call begins one more stepping of
// the same routine. A routine that ends in its first step ends inside Start, before a caller can set
// Finished.
// A task has an owner, checked before every step: once it is gone (freed, or its destroy pending) the
// task stops without resuming its routine (Finished(true)). Owner::None() only for persistent managers.
#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Owner.h"
#include "engine/routine/Routine.h"

class Task : public std::enable_shared_from_this<Task> {
public:
    using FinishedCallback = engine::Delegate<void(bool)>;

    // Makes a task over `routine`, owned by `owner`; with autoStart its first step runs inside this call.
    static std::shared_ptr<Task> Make(engine::Owner owner, engine::Routine routine, bool autoStart = true,
                                      bool ignoreKill = false);

    void Start();
    void Pause() { mPaused = true; }
    void Unpause() { mPaused = false; }
    void Stop();

    bool Running() const { return mRunning; }
    bool Paused() const { return mPaused; }
    bool Stoped() const { return mStoped; }
    bool IgnorePatchKill() const { return mIgnorePatchKill; }
    const engine::Owner& GetOwner() const { return mOwner; }

    FinishedCallback Finished;

private:
    Task(engine::Owner owner, engine::Routine routine) : mOwner(owner), mRoutine(std::move(routine)) {}
    static engine::Routine Stepping(std::shared_ptr<Task> task);
    void Finish(bool stopped);

    engine::Owner mOwner;
    engine::Routine mRoutine;
    bool mRunning = false;
    bool mPaused = false;
    bool mStoped = false;
    bool mIgnorePatchKill = false;
};

using TaskPtr = std::shared_ptr<Task>;
