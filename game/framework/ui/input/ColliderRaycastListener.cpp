// The collider press tracker.
#include "framework/ui/input/ColliderRaycastListener.h"

#include "engine/physics/RaycastHit.h"
#include "engine/ui/PointerInput.h"

// Turns the primary pointer's press and release into one flag, mIsDown, by casting a ray against a
// single collider. Get binds camera and collider, and Update casts on press and release frames
// only. A release off the collider clears the flag, while a release over it leaves the flag true
// until the next press casts again.
ColliderRaycastListener* ColliderRaycastListener::Get(engine::SceneObject* obj, engine::Camera* camera) {
    if (!obj) return nullptr;
    auto* collider = obj->GetComponent<engine::Collider>();
    if (!collider) return nullptr;
    auto* listener = obj->GetComponent<ColliderRaycastListener>();
    if (!listener) listener = obj->AddComponent<ColliderRaycastListener>();
    listener->mCamera = camera;
    listener->mCollider = collider;
    return listener;
}

ColliderRaycastListener* ColliderRaycastListener::Get(engine::Transform* t, engine::Camera* camera) {
    return t ? Get(t->sceneObject(), camera) : nullptr;
}

void ColliderRaycastListener::Update() {
    if (!mCamera) return;
    using engine::PointerInput;
    // A tap within one frame is a press and then a release.
    if (PointerInput::primaryPressedThisFrame()) mIsDown = CastAtPointer();
    if (PointerInput::primaryReleasedThisFrame() && mIsDown) mIsDown = CastAtPointer();
}

// Uses mCamera unchecked, so it relies on the test at the top of Update. The ray is stored even
// when it misses, and a collider that is gone counts as a miss.
bool ColliderRaycastListener::CastAtPointer() {
    mRay = mCamera->ScreenPointToRay(engine::PointerInput::primaryPosition());
    engine::Collider* collider = mCollider.Get();
    engine::RaycastHit hit;
    return collider && collider->Raycast(mRay, engine::Collider::kInfinity, hit);
}
