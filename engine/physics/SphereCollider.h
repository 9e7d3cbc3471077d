// A 3D sphere collider of `radius` around `center`; it scales with the largest axis of its object's scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local units; the sign is ignored

    // The centre and radius in world space.
    glm::vec3 worldCenter() const;
    float worldRadius() const;

    ENGINE_FIELDS_INSIDE_WITH_BASE(SphereCollider, Collider, radius)

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
