// Steps the tween service once a frame, after routines and late updates.
#include "engine/tween/TweenDriver.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/TweenService.h"

namespace engine {

void TweenDriver::Awake() {
    hookId_ = Engine::Instance().AddPhaseHook(Engine::Phase::Tweens, &TweenDriver::StepFrame);
}

void TweenDriver::OnDestroy() {
    if (Engine::HasInstance()) Engine::Instance().RemovePhaseHook(hookId_);
    TweenService::Instance().OnDriverGone(this);
}

void TweenDriver::StepFrame() {
    const TimeState& time = Engine::Instance().timeState();
    TweenService::Instance().Update(time.deltaTime, time.unscaledDeltaTime);
}

}  // namespace engine
