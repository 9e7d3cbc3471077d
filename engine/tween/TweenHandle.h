// What game code holds of a tween or sequence: a weak handle. Once the tween is killed (or finished
// and auto-killed) the handle reads as inactive and every call on it does nothing, even after the
// service has handed the tween's object out again.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const { return core() != nullptr; }
    // Active, not paused (its sequence not paused) and not finished; true while it waits its delay.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Placed in a sequence: run, killed and completed by it.
    bool IsNested() const;
    // One loop, or (includeLoops) the delay and every loop; infinity for endless loops.
    double Duration(bool includeLoops = true) const;
    double Elapsed() const;
    int CompletedLoops() const;

    // Kills it; with complete it first jumps to its end (completion callbacks run).
    void Kill(bool complete = false) const;
    void Complete(bool withCallbacks = true) const;
    void Pause() const;
    void Play() const;
    void Restart(bool includeDelay = true) const;

    // The object behind the handle, or nullptr once it is gone (for the service's own modules).
    TweenCore* core() const;
    TweenRef ref() const { return ref_; }
    static TweenHandle Of(const TweenCore* core);

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.ref_.slot == b.ref_.slot && a.ref_.generation == b.ref_.generation;
    }

protected:
    explicit TweenHandle(TweenRef ref) : ref_(ref) {}

    void ApplyEase(Ease ease, float overshoot, float period) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int loops, const LoopType* type) const;
    void ApplyId(const TweenId& id) const;
    void ApplyTarget(const Object* target) const;
    void ApplyIgnoreTimeScale(bool on) const;
    void ApplyAutoKill(bool on) const;
    enum class Event { Start, Play, Update, StepComplete, Complete, Kill };
    void ApplyCallback(Event event, TweenCallback callback) const;
    static TweenCallback FromAction(const Action& action);

    TweenRef ref_;
};

}  // namespace engine
