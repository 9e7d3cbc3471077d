// Delivery of the 3D contact messages. The engine simulates no bodies, so nothing calls these yet:
// code that decides two colliders touch (and tests) calls them, and they reach both sides as a
// simulation would.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

enum class ContactPhase { Enter, Exit, Stay };

class Physics {
public:
    // The trigger message of that phase goes to the handlers on a's object with b as the other, then to
    // those on b's object with a.
    static void SendTrigger(ContactPhase phase, Collider& a, Collider& b);
    // The collision message likewise; a sees the normal and relative velocity as given, b sees both
    // reversed.
    static void SendCollision(ContactPhase phase, Collider& a, Collider& b, const glm::vec3& point,
                              const glm::vec3& normalTowardA, const glm::vec3& relativeVelocity);
};

}  // namespace engine
