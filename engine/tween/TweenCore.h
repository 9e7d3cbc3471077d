// The timeline shared by every tween and sequence: delay, duration, loops, easing, callbacks and the
// play state. Derived kinds read their start values (Startup) and show a point of one loop (Apply).
// Objects are pooled by the tween service; game code holds Tween / Sequence handles, never these.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class SequenceCore;

class TweenCore {
public:
    static constexpr double kInfinite = std::numeric_limits<double>::infinity();

    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings. Delay, duration and loops are fixed once the tween sits in a sequence.
    TweenId& id() { return id_; }
    const TweenId& id() const { return id_; }
    InstanceId targetId() const { return targetId_; }
    void SetTarget(InstanceId target) { targetId_ = target; }
    float delay() const { return delay_; }
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    // -1 loops for ever; 0 is taken as 1.
    void SetLoops(int loops, LoopType type);
    void SetEase(Ease ease, float overshoot, float period);
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }
    bool autoKill() const { return autoKill_; }
    void SetAutoKill(bool on) { autoKill_ = on; }

    TweenCallback onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool started() const { return started_; }
    bool playing() const { return playing_; }
    bool complete() const { return complete_; }
    bool killed() const { return killed_; }
    bool targetLost() const { return targetLost_; }
    bool nested() const { return parent_ != nullptr; }
    SequenceCore* parent() const { return parent_; }
    virtual bool IsSequence() const { return false; }
    double elapsed() const { return elapsed_; }
    int completedLoops() const { return loopIndex_ + (complete_ ? 1 : 0); }
    // Delay plus every loop; kInfinite when it loops for ever.
    double FullDuration() const;

    // Root stepping: advances the playhead by dt while playing.
    void Advance(float dt);
    // Moves the playhead to `time` (delay included). Forward moves start the tween, cross loop ends
    // and complete it, with callbacks when asked; backward moves only show the earlier point.
    void Goto(double time, bool withCallbacks);
    // Jumps to the end (an endless tween ends its current loop) and marks the tween complete.
    void Complete(bool withCallbacks);
    void Pause() { playing_ = false; }
    void Play();
    // Back to the start (after the delay unless includeDelay), start values shown, playing.
    void Restart(bool includeDelay);

protected:
    TweenCore() = default;

    // Reads the start values from the target; false when the target is gone.
    virtual bool Startup() = 0;
    // Shows the eased point of loop `loop`; false when the target is gone.
    virtual bool Apply(float eased, int loop) = 0;
    // A new loop begins (forward): sequences rewind their children for restarting loops.
    virtual void OnLoopStart(int /*loop*/) {}
    // The playhead went back to the very start.
    virtual void OnRewound() {}
    // Back to the defaults of a new tween, for the pool; derived kinds clear their own state.
    virtual void ResetForReuse(const TweenSettings& defaults);

    // The target object, looked up now; nullptr when it is gone (or none was set).
    Object* LiveTarget() const;
    // Whether the move being shown runs callbacks (sequences pass it on to their children).
    bool callbacksEnabled() const { return gotoCallbacks_; }
    Ease ease() const { return ease_; }
    float overshoot() const { return overshoot_; }
    float period() const { return period_; }

private:
    friend class TweenPool;
    friend class TweenService;
    friend class SequenceCore;

    int EffectiveLoops() const { return duration_ > 0.0f ? loops_ : 1; }
    void Locate(double time, int& loop, double& position) const;
    bool Show(double position, int loop);
    void GoForward(double time, bool withCallbacks);
    void GoBack(double time);
    bool StartNow(bool withCallbacks);
    // Runs `callback` when set; answers false when the callback killed this tween.
    bool Fire(const TweenCallback& callback);
    void FinishForward(bool withCallbacks);

    TweenId id_;
    InstanceId targetId_ = 0;
    float delay_ = 0.0f;
    float duration_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    Ease defaultEase_ = Ease::OutQuad;
    float overshoot_ = Easing::kDefaultOvershoot;
    float period_ = 0.0f;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;

    double elapsed_ = 0.0;  // double: endless tweens run for hours
    int loopIndex_ = 0;
    bool started_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    bool targetLost_ = false;
    int gotoDepth_ = 0;
    bool gotoCallbacks_ = false;
    bool pendingComplete_ = false;
    bool pendingCompleteCallbacks_ = false;

    SequenceCore* parent_ = nullptr;
    uint32_t slot_ = 0;
};

}  // namespace engine
