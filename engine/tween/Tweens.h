// The tween service's front door: start-up settings, tweens of any value through a getter/setter
// pair, new sequences, and kill / complete / pause / play by id or target.
// Property shortcuts live beside it (TransformTweens, RectTransformTweens, GraphicTweens, TextTweens).
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Owner.h"
#include "engine/tween/PropertyTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"

namespace engine {

class Tweens {
public:
    static void Init(const TweenSettings& settings) { TweenService::Instance().Init(settings); }
    static void SetCapacity(int tweens, int sequences) { TweenService::Instance().SetCapacity(tweens, sequences); }
    static const TweenSettings& settings() { return TweenService::Instance().settings(); }

    // T is float, glm::vec2, glm::vec3 or glm::vec4. The callables belong to `owner`, which becomes the
    // tween's target: once it is gone the tween is killed quietly, the callables never called again.
    template <class T>
    static Tween To(Owner owner, std::function<T()> getter, std::function<void(const T&)> setter,
                    const T& end, float duration) {
        auto* tween = TweenService::Instance().Spawn<PropertyTweener<T>>();
        tween->SetupFree(std::move(getter), std::move(setter), end, duration);
        tween->SetTarget(owner.id());
        return TweenHandle::Of(tween);
    }
    // Bound to `target`: the accessors get the target, looked up before every step, and are never
    // called once it is gone (the tween is then killed quietly). Interface modules build their
    // one-line shortcuts on this.
    template <class T>
    static Tween To(const Object* target, T (*getter)(Object*), void (*setter)(Object*, const T&), const T& end,
                    float duration, unsigned componentMask = PropertyTweener<T>::kAllComponents, bool snapping = false) {
        auto* tween = TweenService::Instance().Spawn<PropertyTweener<T>>();
        tween->SetupBound(target ? target->GetInstanceID() : 0, getter, setter, end, duration);
        tween->SetComponentMask(componentMask);
        tween->SetSnapping(snapping);
        return TweenHandle::Of(tween);
    }

    static Sequence NewSequence();

    // Each answers how many root tweens and sequences it reached.
    static int Kill(const TweenId& id, bool complete = false) { return Service().KillById(id, complete); }
    static int Complete(const TweenId& id, bool withCallbacks = true) { return Service().CompleteById(id, withCallbacks); }
    static int Pause(const TweenId& id) { return Service().PauseById(id); }
    static int Play(const TweenId& id) { return Service().PlayById(id); }
    static int KillTarget(const Object* target, bool complete = false) {
        return target ? Service().KillByTarget(target->GetInstanceID(), complete) : 0;
    }
    static int CompleteTarget(const Object* target, bool withCallbacks = true) {
        return target ? Service().CompleteByTarget(target->GetInstanceID(), withCallbacks) : 0;
    }
    static int KillAll(bool complete = false) { return Service().KillAll(complete); }
    // A root tween or sequence with this id that has not finished (and plays, unless alsoPaused).
    static bool IsTweening(const TweenId& id, bool alsoPaused = false) { return Service().IsTweening(id, alsoPaused); }

    static int ActiveTweens() { return Service().activeTweens(); }
    static int ActiveSequences() { return Service().activeSequences(); }

private:
    static TweenService& Service() { return TweenService::Instance(); }
};

}  // namespace engine
