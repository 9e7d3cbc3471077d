// Graphic shortcuts: the colour as a four-component value.
#include "engine/tween/GraphicTweens.h"

#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// Lets the tween service animate a graphic's colour as a vec4 in the order r, g, b, a; both tweens
// share this pair of accessors.
glm::vec4 GetColor(Object* o) {
    const engine::Color& c = static_cast<Graphic*>(o)->color();
    return {c.r, c.g, c.b, c.a};
}
void SetColor(Object* o, const glm::vec4& v) { static_cast<Graphic*>(o)->SetColor({v.r, v.g, v.b, v.a}); }
// Bit 3 is the fourth component, alpha. With it, the zeros Fade passes for red, green and blue are
// not taken as targets.
constexpr unsigned kAlphaOnly = 1u << 3;
}  // namespace

Tween GraphicTweens::Color(Graphic* graphic, const engine::Color& end, float duration) {
    return Tweens::To<glm::vec4>(graphic, GetColor, SetColor, {end.r, end.g, end.b, end.a}, duration);
}

Tween GraphicTweens::Fade(Graphic* graphic, float endAlpha, float duration) {
    return Tweens::To<glm::vec4>(graphic, GetColor, SetColor, {0.0f, 0.0f, 0.0f, endAlpha}, duration, kAlphaOnly);
}

}  // namespace engine
