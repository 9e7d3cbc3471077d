// Ray casts against a sphere.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::worldRadius() const {
    // The sphere stays round under uneven scale: radius 0.5 with scale (1,-3,2) gives 1.5.
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    return std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const float r = worldRadius();
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > 0.0f)) return false;
    const glm::vec3 c = worldCenter();
    const glm::vec3 toOrigin = ray.origin - c;
    // Solves t² + 2bt + c2 = 0, which relies on a unit direction. From 5 units away, straight at
    // radius 1: c2 = 24, b = -5, disc = 1, t = 4.
    const float c2 = glm::dot(toOrigin, toOrigin) - r * r;
    if (c2 < 0.0f) return false;  // starts inside
    const float b = glm::dot(toOrigin, ray.direction);
    const float disc = b * b - c2;
    if (disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    return true;
}

}  // namespace engine
