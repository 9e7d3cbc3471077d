// Tracks whether the primary pointer pressed a 3D collider: on the press a ray from the camera through
// the pointer decides, and the release casts again while the press was on the collider.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/core/PBehaviour.h"

// onClick is kept for callers but never raised, as designed: the listener only tracks mIsDown.
class ColliderRaycastListener : public PBehaviour {
public:
    // Null when the object has no 3D collider; otherwise its listener, added when missing, with the
    // camera and the collider set.
    static ColliderRaycastListener* Get(engine::SceneObject* obj, engine::Camera* camera);
    static ColliderRaycastListener* Get(engine::Transform* t, engine::Camera* camera);

    engine::Delegate<void(bool)> onClick;

    engine::Camera* camera() const { return mCamera.Get(); }
    engine::Collider* collider() const { return mCollider.Get(); }
    bool isDown() const { return mIsDown; }
    const engine::Ray& lastRay() const { return mRay; }

protected:
    // Once a frame while it has a camera, from the pointer state the frame's input phase took.
    void Update() override;

private:
    bool CastAtPointer();

    engine::Ref<engine::Camera> mCamera;
    engine::Ref<engine::Collider> mCollider;
    bool mIsDown = false;
    engine::Ray mRay;
};
