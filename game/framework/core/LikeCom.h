// Base of the simulation centres that stand for a scene object without being components: a cached
// transform and an update called by the owner. A centre owns what it registers (bus handlers,
// delegates) through its token, so nothing of it is called once the centre is freed.
#pragma once

#include "engine/core/Owner.h"
#include "engine/core/OwnerToken.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class LikeCom {
public:
    explicit LikeCom(engine::SceneObject* obj) : cachedSceneObject(obj), cachedTransform(obj ? &obj->transform() : nullptr) {}
    explicit LikeCom(engine::Transform* t) : cachedSceneObject(t ? t->sceneObject() : nullptr), cachedTransform(t) {}
    virtual ~LikeCom() = default;

    engine::Transform* CachedTransform() const { return cachedTransform.Get(); }
    engine::SceneObject* CachedSceneObject() const { return cachedSceneObject.Get(); }

    void Update() { OnUpdate(); }
    engine::Owner owner() const { return &mOwnerToken; }

protected:
    virtual void OnUpdate() {}

private:
    engine::Ref<engine::SceneObject> cachedSceneObject;
    engine::Ref<engine::Transform> cachedTransform;
    engine::OwnerToken mOwnerToken;
};
