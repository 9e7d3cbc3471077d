// The chained settings of tween and sequence handles: each setter answers the handle it was called on.
#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

// The settings shared by tweens and sequences, each answering the handle for chaining.
template <class Self>
class TweenSetters : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot, float period = 0.0f) {
        ApplyEase(ease, overshoot, period);
        return self();
    }
    // Ignored, with a warning, on a tween placed in a sequence (as are the loops).
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return self();
    }
    // -1: for ever. Without a type the service's default loop type is used.
    Self& SetLoops(int loops) {
        ApplyLoops(loops, nullptr);
        return self();
    }
    Self& SetLoops(int loops, LoopType type) {
        ApplyLoops(loops, &type);
        return self();
    }
    Self& SetId(const TweenId& id) {
        ApplyId(id);
        return self();
    }
    // The object the tween belongs to: it dies with it (quietly) and is reached by target kills.
    Self& SetTarget(const Object* target) {
        ApplyTarget(target);
        return self();
    }
    // true: runs on unscaled frame time, unaffected by the time scale.
    Self& SetUpdate(bool ignoreTimeScale) {
        ApplyIgnoreTimeScale(ignoreTimeScale);
        return self();
    }
    Self& SetAutoKill(bool on) {
        ApplyAutoKill(on);
        return self();
    }

    // Each callback is skipped once its owner is gone: OnComplete(this, [this] { ... }).
    using Fn = std::function<void()>;
    Self& OnStart(Owner owner, Fn fn) { return On(Event::Start, {owner, std::move(fn)}); }
    Self& OnPlay(Owner owner, Fn fn) { return On(Event::Play, {owner, std::move(fn)}); }
    Self& OnUpdate(Owner owner, Fn fn) { return On(Event::Update, {owner, std::move(fn)}); }
    Self& OnStepComplete(Owner owner, Fn fn) { return On(Event::StepComplete, {owner, std::move(fn)}); }
    Self& OnComplete(Owner owner, Fn fn) { return On(Event::Complete, {owner, std::move(fn)}); }
    Self& OnKill(Owner owner, Fn fn) { return On(Event::Kill, {owner, std::move(fn)}); }
    // Delegates carry their owner.
    Self& OnComplete(const Action& action) { return On(Event::Complete, FromAction(action)); }
    Self& OnKill(const Action& action) { return On(Event::Kill, FromAction(action)); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& On(Event event, TweenCallback fn) {
        ApplyCallback(event, std::move(fn));
        return self();
    }
};

}  // namespace engine
