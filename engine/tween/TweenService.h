// The tween service: runs every root tween and sequence once a frame in the engine's Tweens phase,
// kills and completes them by handle, id or target, and recycles them through its pool.
// Deliberate: id and target operations reach root tweens and sequences only; a tween placed in a
// sequence is run, killed and completed by its sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class SequenceCore;
class TweenDriver;

class TweenService {
public:
    static TweenService& Instance();

    // Settings and capacity; also links the service to the running engine.
    void Init(const TweenSettings& settings);
    void SetCapacity(int tweens, int sequences);
    const TweenSettings& settings() const { return settings_; }

    // A new root tween of kind T, playing from the next step.
    template <class T>
    T* Spawn() {
        EnsureDriver();
        T* tween = pool_.Take<T>(settings_);
        active_.push_back(tween);
        NoteSpawn(tween->IsSequence());
        return tween;
    }

    TweenRef RefOf(const TweenCore* tween) const { return pool_.RefOf(tween); }
    TweenCore* Resolve(TweenRef ref) const { return pool_.Resolve(ref); }

    // One frame: every root tween that plays advances by the frame time (scaled, or unscaled when
    // it ignores the time scale). Tweens made during the walk first advance in the next frame.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Handle operations; each answers false (and does nothing) for a nested tween.
    bool Kill(TweenCore* tween, bool complete);
    bool Complete(TweenCore* tween, bool withCallbacks);
    bool Pause(TweenCore* tween);
    bool Play(TweenCore* tween);
    bool Restart(TweenCore* tween, bool includeDelay);
    // Places `child` in `sequence`; false (with a warning) unless the child is a fresh root tween
    // and the sequence has not started.
    bool Nest(SequenceCore* sequence, TweenCore* child, const char* operation);

    // By id or target; each answers how many tweens it reached.
    int KillById(const TweenId& id, bool complete);
    int CompleteById(const TweenId& id, bool withCallbacks);
    int PauseById(const TweenId& id);
    int PlayById(const TweenId& id);
    int KillByTarget(InstanceId target, bool complete);
    int CompleteByTarget(InstanceId target, bool withCallbacks);
    int KillAll(bool complete);
    bool IsTweening(const TweenId& id, bool alsoPaused) const;

    int activeTweens() const { return activeTweens_; }
    int activeSequences() const { return activeSequences_; }
    size_t pooled() const { return pool_.pooled(); }

    // Everything is killed without callbacks: the engine that ran the tweens is going away.
    void Shutdown();
    void OnDriverGone(const TweenDriver* driver);

private:
    TweenService() = default;

    class Lock;
    void EnsureDriver();
    void NoteSpawn(bool sequence);
    void AfterStep(TweenCore* tween);
    void LoseTarget(TweenCore* tween);
    void MarkKilled(TweenCore* tween, bool quiet);
    void Sweep();
    void ReleaseTree(TweenCore* tween);
    static bool TargetGone(const TweenCore* tween);
    template <class Fn>
    int ForEachRoot(Fn&& fn);

    TweenSettings settings_;
    TweenPool pool_;
    std::vector<TweenCore*> active_;  // roots in order of creation; killed ones swept after each walk
    std::vector<TweenCore*> doomed_;  // reused by Sweep
    Ref<TweenDriver> driver_;
    int lockDepth_ = 0;
    bool sweepPending_ = false;
    int activeTweens_ = 0;
    int activeSequences_ = 0;
};

}  // namespace engine
