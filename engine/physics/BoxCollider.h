// A 3D box collider: a box of `size` around `center`, turned and scaled with its object.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // local units; the sign is ignored

    ENGINE_FIELDS_INSIDE_WITH_BASE(BoxCollider, Collider, size)

protected:
    // Slabs in the box's local space: the ray's parameter there is still the world distance, since the
    // direction is carried over by the same affine map.
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
