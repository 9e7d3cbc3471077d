// Screen <-> rectangle conversions: a ray through the screen point intersected with the rectangle's plane.
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Turns screen points into rays, meets them with a rectangle's plane, and projects world points
// back to the screen. The hit tests build on each other: the containment test needs the local
// point, which needs the world point, which needs the ray made here. A null camera is a valid
// input throughout and means that world x and y are already pixels.
Ray ScreenRay(const Camera* camera, glm::vec2 screen) {
    if (camera) return camera->ScreenPointToRay(screen);
    // Overlay canvases: world units are pixels, seen from in front along +Z.
    return Ray{glm::vec3(screen, -1000.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
}

}  // namespace

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec3& world) {
    const Ray ray = ScreenRay(camera, screen);
    const glm::vec3 normal = rect.rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 origin = rect.position();
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero below; `world` is left
    // untouched on failure.
    if (std::fabs(facing) < 1e-6f) return false;
    // The normal's sign cancels out, so a rectangle seen from behind is hit too. For an overlay
    // rectangle at z = 0, facing is -1 and the distance is -1000 / -1 = 1000.
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    if (distance < 0.0f) return false;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                                        const Camera* camera) {
    glm::vec2 local;
    // The order matters: `local` is set only when the conversion succeeds, and it is in the same
    // pivot-based space as rect().
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const Camera* camera) {
    const auto corners = rect.GetWorldCorners();
    glm::vec2 lo = WorldToScreenPoint(camera, corners[0]);
    glm::vec2 hi = lo;
    for (const glm::vec3& c : corners) {
        const glm::vec2 p = WorldToScreenPoint(camera, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

const Camera* RectTransformUtility::EventCameraOf(const RectTransform& rect) {
    const Canvas* canvas = rect.sceneObject() ? Canvas::Of(*rect.sceneObject()) : nullptr;
    return canvas ? canvas->eventCamera() : nullptr;
}

glm::vec2 RectTransformUtility::ScreenCenter(const RectTransform& rect) {
    // The local origin is the pivot, so the centre has to be taken from the rectangle and then
    // transformed.
    const glm::vec3 centre = rect.TransformPoint(glm::vec3(rect.rect().center(), 0.0f));
    return WorldToScreenPoint(EventCameraOf(rect), centre);
}

}  // namespace engine
