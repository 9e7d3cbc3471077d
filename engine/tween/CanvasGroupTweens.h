// Tween shortcut of canvas groups: the group alpha.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class CanvasGroupTweens {
public:
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
};

}  // namespace engine
