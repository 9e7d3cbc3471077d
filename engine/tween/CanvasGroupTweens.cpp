// Canvas-group shortcut: accessors of the group alpha.
#include "engine/tween/CanvasGroupTweens.h"

#include "engine/tween/Tweens.h"

namespace engine {

namespace {
float GetAlpha(Object* o) { return static_cast<CanvasGroup*>(o)->alpha; }
void SetAlpha(Object* o, const float& v) { static_cast<CanvasGroup*>(o)->alpha = v; }
}  // namespace

Tween CanvasGroupTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    return Tweens::To<float>(group, GetAlpha, SetAlpha, endAlpha, duration);
}

}  // namespace engine
