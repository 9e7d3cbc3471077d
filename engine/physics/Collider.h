// Base of the 3D colliders: a shape placed on its object's transform (offset by center) that rays can
// be cast against. isTrigger marks a shape that reports trigger rather than collision contacts.
#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serial/Fields.h"
#include "engine/serial/GlmCodecs.h"

namespace engine {

class Collider : public Component {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    // The nearest entry of the ray into the shape within maxDistance (world units). A disabled collider,
    // one on an inactive object, or a ray that starts inside the shape hits nothing; `hit` is written
    // only on a hit.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    ENGINE_FIELDS_INSIDE(Collider, isTrigger, center)

protected:
    // The shape's own test, for an enabled collider and a unit-length ray direction.
    virtual bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

}  // namespace engine
