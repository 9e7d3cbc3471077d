// Target lookups of the tweens.
#include "engine/tween/TweenTarget.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Answers the object only if no destroy is pending on it or up its parent chain; a component
// starts the climb at its scene object, and other kinds answer for themselves alone.
Object* TweenTarget::Resolve(InstanceId id) {
    Object* obj = Object::Find(id);
    if (!obj || obj->IsDestroyRequested()) return nullptr;
    const auto* component = ObjectCast<const Component>(obj);
    const SceneObject* node = component ? component->sceneObject() : ObjectCast<const SceneObject>(obj);
    for (; node; node = node->parent()) {
        if (node->IsDestroyRequested()) return nullptr;
    }
    return obj;
}

}  // namespace engine
