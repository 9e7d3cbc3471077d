// Runs the routines started on components, once a frame after Update. A routine resumes when what it
// yielded has elapsed. Each has an owner, checked before every resume: once the owner is gone (freed,
// or its destroy pending) or deactivated the routine ends without resuming. Routines started during a
// pass first run in the next one; stopped ones are marked and swept after the pass.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Owner.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    // Runs the first step at once; answers 0 when the routine ended in that step (or the owner is gone).
    RoutineHandle Start(Owner owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwner(InstanceId owner);
    bool IsRunning(RoutineHandle handle) const;

    // Called by the engine at the start of every frame, before any game code runs.
    void BeginFrame(int64_t frame) { frame_ = frame; }
    // One pass: steps every routine whose wait is over. `time` is scaled game time, `realtime` unscaled.
    void Tick(double time, double realtime);
    size_t RunningCount() const;
    void Clear();

private:
    struct Entry {
        RoutineHandle handle = 0;
        Owner owner = Owner::None();
        Routine routine;
        std::vector<std::shared_ptr<Routine>> nested;  // innermost last
        double resumeAt = 0.0;
        double resumeAtReal = 0.0;
        int framesLeft = 0;
        int64_t armedFrame = 0;  // a wait never counts the pass of the frame that armed it
        bool dead = false;
    };

    // Steps the innermost routine until it yields a wait; false when the entry is finished.
    bool Advance(Entry& e);
    void ArmWait(Entry& e, const Yield& y);
    bool WaitOver(const Entry& e) const;
    // Marks matching entries dead; they are freed after the current pass (or at once outside one).
    template <class Pred>
    void KillWhere(Pred pred);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineHandle nextHandle_ = 1;
    double time_ = 0.0;
    double realtime_ = 0.0;
    int64_t frame_ = 0;
    int walking_ = 0;
    bool needsSweep_ = false;
};

}  // namespace engine
