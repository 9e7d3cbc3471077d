// Image shortcut: accessors of the fill amount.
#include "engine/tween/ImageTweens.h"

#include "engine/tween/Tweens.h"

namespace engine {

namespace {
float GetFill(Object* o) { return static_cast<Image*>(o)->fillAmount(); }
void SetFill(Object* o, const float& v) { static_cast<Image*>(o)->SetFillAmount(v); }
}  // namespace

Tween ImageTweens::FillAmount(Image* image, float end, float duration) {
    return Tweens::To<float>(image, GetFill, SetFill, end, duration);
}

}  // namespace engine
