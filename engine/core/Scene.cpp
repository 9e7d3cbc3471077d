// Scene roots.
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name && !r->IsDestroyRequested()) return r.get();
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // From the last root to the first; hooks may create or destroy other roots.
    while (!roots_.empty()) {
        Object::DestroyImmediate(roots_.back().get());
    }
}

}  // namespace engine
