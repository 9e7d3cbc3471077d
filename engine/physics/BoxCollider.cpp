// Ray casts against a turned and scaled box.
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

struct SlabEntry {
    float enter = -Collider::kInfinity;
    float exit = Collider::kInfinity;
    int axis = -1;
    float normalSign = 0.0f;
};

// Narrows the entry by one axis; false when the ray misses that slab.
bool ClipSlab(float origin, float dir, float lo, float hi, int axis, SlabEntry& s) {
    if (std::fabs(dir) < 1e-12f) return origin >= lo && origin <= hi;
    float t1 = (lo - origin) / dir;
    float t2 = (hi - origin) / dir;
    float sign = -1.0f;  // entering through the low face: normal points to -axis
    if (t1 > t2) {
        std::swap(t1, t2);
        sign = 1.0f;
    }
    if (t1 > s.enter) {
        s.enter = t1;
        s.axis = axis;
        s.normalSign = sign;
    }
    if (t2 < s.exit) s.exit = t2;
    return s.enter <= s.exit;
}

}  // namespace

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    if (std::fabs(glm::determinant(toWorld)) < 1e-12f) return false;  // flattened to nothing
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 dir = glm::mat3(toLocal) * ray.direction;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 lo = center - half;
    const glm::vec3 hi = center + half;

    SlabEntry s;
    for (int axis = 0; axis < 3; ++axis) {
        if (!ClipSlab(origin[axis], dir[axis], lo[axis], hi[axis], axis, s)) return false;
    }
    // No entry ahead (the box is behind, or the ray starts inside it), or beyond reach.
    if (s.axis < 0 || s.enter < 0.0f || s.enter > maxDistance) return false;

    glm::vec3 localNormal(0.0f);
    localNormal[s.axis] = s.normalSign;
    hit.distance = s.enter;
    hit.point = ray.GetPoint(s.enter);
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    return true;
}

}  // namespace engine
