// A contact between two 3D colliders as the receiving side sees it: the other collider, where they
// touch and how fast they met.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;

struct Collision {
    Ref<Collider> collider;  // the other collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // pointing toward the receiving side
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
