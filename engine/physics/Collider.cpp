// The shared part of every 3D collider's ray cast.
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!isActiveAndEnabled() || !(maxDistance >= 0.0f)) return false;
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    const Ray unit{ray.origin, ray.direction / length};
    if (!RaycastShape(unit, maxDistance, hit)) return false;
    hit.collider = this;
    return true;
}

}  // namespace engine
