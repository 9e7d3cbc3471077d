// Contact messages to the handlers on each side's object.
#include "engine/physics/Physics.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/IContactHandler.h"

namespace engine {

namespace {

// The enabled handlers on the collider's (active) object, held weakly: a handler may add or destroy
// components, so the list is taken first and each entry is checked again before its call.
std::vector<Ref<Component>> HandlersOf(const Collider& collider) {
    std::vector<Ref<Component>> handlers;
    SceneObject* obj = collider.sceneObject();
    // An empty list makes the delivery to this side do nothing.
    if (!obj || !obj->activeInHierarchy()) return handlers;
    for (const auto& c : obj->components()) {
        if (!c->IsDestroyRequested() && c->enabled() && ComponentCast<IContactHandler>(c.get())) {
            handlers.emplace_back(c.get());
        }
    }
    return handlers;
}

template <class Deliver>
void DeliverTo(const Collider& receiver, Deliver deliver) {
    // The list is complete before the first call, so a handler component added during delivery
    // doesn't get this message.
    for (const Ref<Component>& ref : HandlersOf(receiver)) {
        // An earlier handler may have destroyed this one. Only destruction is checked again: a
        // component disabled since the list was taken still gets the message.
        Component* c = ref.Get();
        if (!c || c->IsDestroyRequested()) continue;
        // The cast needs no null check, as HandlersOf kept only components that pass it.
        deliver(*ComponentCast<IContactHandler>(c));
    }
}

void Trigger(ContactPhase phase, IContactHandler& handler, Collider& other) {
    switch (phase) {
        case ContactPhase::Enter: handler.OnTriggerEnter(other); break;
        case ContactPhase::Exit: handler.OnTriggerExit(other); break;
        case ContactPhase::Stay: handler.OnTriggerStay(other); break;
    }
}

void Collide(ContactPhase phase, IContactHandler& handler, const Collision& collision) {
    switch (phase) {
        case ContactPhase::Enter: handler.OnCollisionEnter(collision); break;
        case ContactPhase::Exit: handler.OnCollisionExit(collision); break;
        case ContactPhase::Stay: handler.OnCollisionStay(collision); break;
    }
}

}  // namespace

void Physics::SendTrigger(ContactPhase phase, Collider& a, Collider& b) {
    // Both sides are held weakly because handlers may destroy either collider while the message is
    // going round.
    const Ref<Collider> refA(&a);
    const Ref<Collider> refB(&b);
    DeliverTo(a, [&](IContactHandler& h) {
        // Looked up for each handler, so the rest are skipped once b is gone.
        if (Collider* other = refB.Get()) Trigger(phase, h, *other);
    });
    // `b` itself may dangle after a's handlers have run, so it is reached only through the weak
    // reference.
    Collider* sideB = refB.Get();
    if (!sideB) return;
    DeliverTo(*sideB, [&](IContactHandler& h) {
        if (Collider* other = refA.Get()) Trigger(phase, h, *other);
    });
}

void Physics::SendCollision(ContactPhase phase, Collider& a, Collider& b, const glm::vec3& point,
                            const glm::vec3& normalTowardA, const glm::vec3& relativeVelocity) {
    const Collision forA{Ref<Collider>(&b), point, normalTowardA, relativeVelocity};
    // Mirrored for b: a normal of (0,1,0) and a velocity of (0,-3,0) for a become (0,-1,0) and
    // (0,3,0).
    const Collision forB{Ref<Collider>(&a), point, -normalTowardA, -relativeVelocity};
    const Ref<Collider> refB(&b);
    DeliverTo(a, [&](IContactHandler& h) { Collide(phase, h, forA); });
    // Unlike SendTrigger, b's handlers are still called if a has been destroyed meanwhile, so they
    // may find the collision's collider reference empty.
    if (Collider* sideB = refB.Get()) DeliverTo(*sideB, [&](IContactHandler& h) { Collide(phase, h, forB); });
}

}  // namespace engine
