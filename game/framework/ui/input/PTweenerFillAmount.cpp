// The fill tween's frame step.
#include "framework/ui/input/PTweenerFillAmount.h"

#include <algorithm>

#include "engine/runtime/Time.h"

namespace PEngine {

bool PTweenerFillAmount::Excute() {
    if (IsPaused) return false;
    engine::Image* image = TargetImg.Get();
    if (image == nullptr) return true;
    Timer += engine::Time::deltaTime();
    const float t = Duration > 0.0f ? std::clamp(Timer / Duration, 0.0f, 1.0f) : 1.0f;
    image->SetFillAmount(StartValue + (EndValue - StartValue) * t);
    if (Timer < Duration) return false;
    const engine::Action done = onCompleted;  // the action may remove this record
    done.InvokeIfAlive();
    return true;
}

}  // namespace PEngine
