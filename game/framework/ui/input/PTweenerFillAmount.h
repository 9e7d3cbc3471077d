// One frame-driven fill tween of an image: the fill amount runs linearly from StartValue to
// EndValue over Duration seconds of frame time, then the completion action runs once.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace PEngine {

class PTweenerFillAmount {
public:
    engine::Ref<engine::Image> TargetImg;
    float Duration = 0.0f;
    float Timer = 0.0f;
    float StartValue = 0.0f;
    float EndValue = 0.0f;
    bool IsPaused = false;
    engine::Action onCompleted;

    // One frame; true when the tween has ended. Mended: an image destroyed meanwhile ends the tween
    // at once, without its completion action, instead of being written to.
    bool Excute();
};

}  // namespace PEngine
