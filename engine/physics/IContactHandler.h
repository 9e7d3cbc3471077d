// The six contact messages of 3D colliders. A component on a collider's object implements the ones it
// wants (the rest stay empty). There is no physics simulation in this engine, so nothing raises them yet
// except the Physics helper (Physics.h), which code and tests call to deliver a contact.
#pragma once

#include "engine/physics/Collision.h"

namespace engine {

class Collider;

class IContactHandler {
public:
    virtual ~IContactHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
};

}  // namespace engine
