// Tween shortcuts of rectangle transforms: anchored position (or one axis) and size delta.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransformTweens {
public:
    static Tween AnchorPos(RectTransform* rt, const glm::vec2& end, float duration, bool snapping = false);
    static Tween AnchorPosX(RectTransform* rt, float end, float duration, bool snapping = false);
    static Tween AnchorPosY(RectTransform* rt, float end, float duration, bool snapping = false);
    static Tween SizeDelta(RectTransform* rt, const glm::vec2& end, float duration, bool snapping = false);
};

}  // namespace engine
