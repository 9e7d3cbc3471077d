// Playhead moves of one tween or sequence: delay, loop ends, completion and their callbacks.
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenTarget.h"

namespace engine {

// Turns elapsed time into a loop number and a position inside that loop, and shows the eased point
// through the derived kind's Apply. Advance, Complete and a started tween's Restart all go through
// Goto, which picks GoForward or GoBack; only the forward path starts the tween, crosses loop
// ends, fires callbacks and finishes. User callbacks run in the middle of a move and may kill the
// tween or ask it to complete, so each step reports whether to carry on, and a Complete asked for
// during a move waits until it ends.
Object* TweenCore::LiveTarget() const { return TweenTarget::Resolve(targetId_); }

void TweenCore::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenCore::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease == Ease::Unset ? defaultEase_ : ease;
    overshoot_ = overshoot;
    period_ = period;
}

// Delay 0.5, duration 2 and 3 loops give 6.5. A zero-length tween counts as one loop even when set
// to endless, so its result stays finite.
double TweenCore::FullDuration() const {
    const int loops = EffectiveLoops();
    return loops < 0 ? kInfinite : delay_ + static_cast<double>(duration_) * loops;
}

void TweenCore::Advance(float dt) {
    if (killed_ || complete_ || !playing_) return;
    Goto(elapsed_ + dt, true);
}

void TweenCore::Goto(double time, bool withCallbacks) {
    if (killed_) return;
    time = std::clamp(time, 0.0, FullDuration());
    // A callback may call Goto on this same tween, so the outer move's flag is kept and put back
    // afterwards.
    const bool outerCallbacks = gotoCallbacks_;
    ++gotoDepth_;
    gotoCallbacks_ = withCallbacks;
    // An equal time goes forward, so a Goto to 0 on a fresh tween without delay still starts it.
    if (time < elapsed_) {
        GoBack(time);
    } else {
        GoForward(time, withCallbacks);
    }
    gotoCallbacks_ = outerCallbacks;
    --gotoDepth_;
    // A Complete asked for from inside one of this tween's callbacks runs once the move is over.
    if (gotoDepth_ == 0 && pendingComplete_ && !killed_) {
        pendingComplete_ = false;
        Complete(pendingCompleteCallbacks_);
    }
}

void TweenCore::GoForward(double time, bool withCallbacks) {
    if (complete_) return;
    elapsed_ = time;
    if (elapsed_ < delay_) return;
    if (!started_ && !StartNow(withCallbacks)) return;
    int loop = 0;
    double position = 0.0;
    Locate(elapsed_, loop, position);
    // Each loop end passed is shown and reported, even when one step spans several. With duration
    // 1, 3 loops and a step from 0 to 2.5, loops 0 and 1 are shown at their ends, then loop 2 at
    // 0.5. The last loop's onStepComplete comes from FinishForward.
    while (loopIndex_ < loop) {
        if (!Show(duration_, loopIndex_)) return;
        if (withCallbacks && !Fire(onStepComplete)) return;
        ++loopIndex_;
        OnLoopStart(loopIndex_);
    }
    if (!Show(position, loop)) return;
    if (withCallbacks && !Fire(onUpdate)) return;
    if (elapsed_ >= FullDuration()) FinishForward(withCallbacks);
}

void TweenCore::GoBack(double time) {
    elapsed_ = time;
    complete_ = false;
    if (!started_) return;
    int loop = 0;
    double position = 0.0;
    Locate(time, loop, position);
    // Moving the index back lets a later forward move cross these loop ends again.
    loopIndex_ = loop;
    Show(position, loop);
}

void TweenCore::Locate(double time, int& loop, double& position) const {
    const double t = time - delay_;
    if (duration_ <= 0.0f || t <= 0.0) {
        loop = 0;
        position = 0.0;  // a zero-length tween shows its end: Show takes fraction 1 for it
        return;
    }
    const int loops = EffectiveLoops();
    const double whole = std::floor(t / duration_);
    // The very end belongs to the last loop: 3 loops of 2 seconds at 6 give loop 2, position 2,
    // not the start of a loop 3. An inner boundary such as 4 does read as loop 2, position 0.
    if (loops > 0 && whole >= loops) {
        loop = loops - 1;
        position = duration_;
        return;
    }
    loop = static_cast<int>(whole);
    position = t - whole * duration_;
}

bool TweenCore::Show(double position, int loop) {
    double fraction = duration_ > 0.0f ? position / duration_ : 1.0;
    // Mirrored before easing, so odd loops retrace the same curve backwards: a quarter into loop 1
    // evaluates the ease at 0.75.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
    const float eased = Easing::Evaluate(ease_, static_cast<float>(fraction), overshoot_, period_);
    if (!Apply(eased, loop)) {
        targetLost_ = true;
        return false;
    }
    return !killed_;
}

bool TweenCore::StartNow(bool withCallbacks) {
    // Set before the callbacks, so a nested move from onStart does not start the tween again.
    started_ = true;
    if (!Startup()) {
        targetLost_ = true;
        return false;
    }
    if (withCallbacks && !Fire(onStart)) return false;
    return !withCallbacks || Fire(onPlay);
}

bool TweenCore::Fire(const TweenCallback& callback) {
    if (callback) callback();
    // Read after the call: ResetForReuse clears this flag, so the object must not be recycled
    // while its callback runs.
    return !killed_;
}

void TweenCore::FinishForward(bool withCallbacks) {
    complete_ = true;
    if (withCallbacks && !Fire(onStepComplete)) return;
    if (withCallbacks) Fire(onComplete);
}

void TweenCore::Complete(bool withCallbacks) {
    if (killed_ || complete_) return;
    if (gotoDepth_ > 0) {
        pendingComplete_ = true;
        pendingCompleteCallbacks_ = withCallbacks;
        return;
    }
    // Without this, FullDuration would be infinite. In loop index 4 the count becomes 5, and it
    // stays finite afterwards.
    if (EffectiveLoops() < 0) loops_ = loopIndex_ + 1;  // an endless tween ends its current loop
    Goto(FullDuration(), withCallbacks);
}

void TweenCore::Play() {
    if (playing_ || killed_) return;
    playing_ = true;
    // Before the start nothing fires here, since StartNow fires onPlay itself.
    if (started_ && !complete_) Fire(onPlay);
}

void TweenCore::Restart(bool includeDelay) {
    if (killed_) return;
    playing_ = true;
    if (!started_) {
        elapsed_ = includeDelay ? 0.0 : delay_;  // not shown yet: it starts, with its callbacks, when stepped
        return;
    }
    Goto(includeDelay ? 0.0 : delay_, false);
    if (killed_) return;
    // Needed for a zero-length tween: its end equals its start, so Goto takes the forward path and
    // leaves the flag set.
    complete_ = false;
    loopIndex_ = 0;
    OnRewound();
}

// Resets every field but slot_. Clearing the callbacks also releases what they captured.
void TweenCore::ResetForReuse(const TweenSettings& defaults) {
    id_.Clear();
    targetId_ = 0;
    delay_ = 0.0f;
    duration_ = 0.0f;
    loops_ = 1;
    loopType_ = defaults.defaultLoopType;
    ease_ = defaults.defaultEase;
    defaultEase_ = defaults.defaultEase;
    overshoot_ = Easing::kDefaultOvershoot;
    period_ = 0.0f;
    ignoreTimeScale_ = false;
    autoKill_ = defaults.defaultAutoKill;
    onStart = nullptr;
    onPlay = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    elapsed_ = 0.0;
    loopIndex_ = 0;
    started_ = false;
    playing_ = true;
    complete_ = false;
    killed_ = false;
    targetLost_ = false;
    gotoDepth_ = 0;
    gotoCallbacks_ = false;
    pendingComplete_ = false;
    pendingCompleteCallbacks_ = false;
    parent_ = nullptr;
}

}  // namespace engine
