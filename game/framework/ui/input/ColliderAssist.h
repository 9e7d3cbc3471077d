// Passes the 3D contact messages of its object's colliders on to callbacks set from code.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/IContactHandler.h"
#include "framework/core/PBehaviour.h"

class ColliderAssist : public PBehaviour, public engine::IContactHandler {
public:
    using TriggerCallback = engine::Delegate<void(engine::Collider& other)>;
    using CollisionCallback = engine::Delegate<void(const engine::Collision& collision)>;

    // Each runs on its message when set.
    TriggerCallback triggerEnterHandler;
    TriggerCallback triggerExitHandler;
    TriggerCallback triggerStayHandler;
    CollisionCallback collisionEnterHandler;
    CollisionCallback collisionExitHandler;
    CollisionCallback collisionStayHandler;

    void OnTriggerEnter(engine::Collider& other) override { Run(triggerEnterHandler, other); }
    void OnTriggerExit(engine::Collider& other) override { Run(triggerExitHandler, other); }
    void OnTriggerStay(engine::Collider& other) override { Run(triggerStayHandler, other); }
    void OnCollisionEnter(const engine::Collision& c) override { Run(collisionEnterHandler, c); }
    void OnCollisionExit(const engine::Collision& c) override { Run(collisionExitHandler, c); }
    void OnCollisionStay(const engine::Collision& c) override { Run(collisionStayHandler, c); }

private:
    // A copy runs, so a callback may replace itself or destroy this component.
    template <class Callback, class Arg>
    static void Run(const Callback& callback, Arg& arg) {
        const Callback copy = callback;
        copy.InvokeIfAlive(arg);
    }
};
