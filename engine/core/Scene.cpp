// Scene roots.
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TreeWalk.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name && !r->IsDestroyRequested()) return r.get();
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // From the last root to the first; hooks may create or destroy other roots. A root busy in a running
    // walk is not freed under it: DestroyImmediate queues it for the end of the frame instead.
    while (SceneObject* root = LastRootNotBusy()) Object::DestroyImmediate(root);
    for (const auto& r : roots_) Object::DestroyImmediate(r.get());
}

SceneObject* Scene::LastRootNotBusy() const {
    for (size_t i = roots_.size(); i-- > 0;) {
        if (!TreeWalk::IsBusyWithin(roots_[i].get())) return roots_[i].get();
    }
    return nullptr;
}

}  // namespace engine
