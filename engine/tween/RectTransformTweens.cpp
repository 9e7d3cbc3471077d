// Rectangle shortcuts: accessors of the anchored position and the size delta.
#include "engine/tween/RectTransformTweens.h"

#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// Builds tweens on a rectangle's anchored position or size delta by handing Tweens::To a getter
// and setter with an end value and a component mask. AsRect casts without a check, so these
// accessors must run only on a RectTransform; the methods keep to that by passing their own rt as
// the target.
RectTransform* AsRect(Object* obj) { return static_cast<RectTransform*>(obj); }

glm::vec2 GetAnchored(Object* o) { return AsRect(o)->anchoredPosition(); }
void SetAnchored(Object* o, const glm::vec2& v) { AsRect(o)->SetAnchoredPosition(v); }
glm::vec2 GetSize(Object* o) { return AsRect(o)->sizeDelta(); }
void SetSize(Object* o, const glm::vec2& v) { AsRect(o)->SetSizeDelta(v); }
}  // namespace

Tween RectTransformTweens::AnchorPos(RectTransform* rt, const glm::vec2& end, float duration, bool snapping) {
    return Tweens::To<glm::vec2>(rt, GetAnchored, SetAnchored, end, duration, 3u, snapping);
}

Tween RectTransformTweens::AnchorPosX(RectTransform* rt, float end, float duration, bool snapping) {
    // The y here only fills the vector, since mask 1u selects x alone. A null rt gives 0 instead
    // of being read.
    const glm::vec2 target{end, rt ? rt->anchoredPosition().y : 0.0f};
    return Tweens::To<glm::vec2>(rt, GetAnchored, SetAnchored, target, duration, 1u, snapping);
}

Tween RectTransformTweens::AnchorPosY(RectTransform* rt, float end, float duration, bool snapping) {
    const glm::vec2 target{rt ? rt->anchoredPosition().x : 0.0f, end};
    // Mask 2u is bit 1, the y component.
    return Tweens::To<glm::vec2>(rt, GetAnchored, SetAnchored, target, duration, 2u, snapping);
}

Tween RectTransformTweens::SizeDelta(RectTransform* rt, const glm::vec2& end, float duration, bool snapping) {
    return Tweens::To<glm::vec2>(rt, GetSize, SetSize, end, duration, 3u, snapping);
}

}  // namespace engine
