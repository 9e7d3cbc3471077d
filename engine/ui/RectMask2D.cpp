// Rectangle mask tests.
#include "engine/ui/RectMask2D.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Tests screen points against the owner's rectangle and gives that rectangle's box in a canvas's
// space; with no rectangle every point passes and the box is a default Rect.
bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rect = sceneObject() ? sceneObject()->rectTransform() : nullptr;
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

Rect RectMask2D::RectIn(const RectTransform& canvasRect) const {
    const RectTransform* rect = sceneObject() ? sceneObject()->rectTransform() : nullptr;
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    glm::vec2 lo(canvasRect.InverseTransformPoint(corners[0]));
    glm::vec2 hi = lo;
    // Any corner may be the outermost once the mask is rotated, so all are tried; the box is then
    // larger than the mask.
    for (const glm::vec3& c : corners) {
        const glm::vec2 p(canvasRect.InverseTransformPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine
