// The polygon hit test and hit-zone reset of polygon images.
#include "framework/ui/PolygonImage.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

// Answers hit tests from the collider's shape rather than the image's rectangle; both methods
// fetch it through polygon(), which searches again as long as none has been found.
engine::PolygonCollider2D* PolygonImage::polygon() const {
    if (!mPoygon) mPoygon = GetComponent<engine::PolygonCollider2D>();
    return mPoygon.Get();
}

bool PolygonImage::IsRaycastLocationValid(glm::vec2 screenPoint, const engine::Camera* eventCamera) const {
    const engine::PolygonCollider2D* collider = polygon();
    if (!collider) return false;
    const glm::vec2 world =
        eventCamera ? glm::vec2(eventCamera->ScreenToWorldPoint(glm::vec3(screenPoint, 0.0f))) : screenPoint;
    return collider->OverlapPoint(world);
}

void PolygonImage::ResetRaycastZone() {
    engine::PolygonCollider2D* collider = polygon();
    const engine::RectTransform* rt = rectTransform();
    if (!collider || !rt) return;
    const engine::Rect r = rt->rect();
    // The corners follow the outline so that no edges cross: (-50, -20), (50, -20), (50, 20),
    // (-50, 20) for a 100 by 40 rectangle centred on zero.
    collider->SetPoints(
        {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}});
}
