// Child lookup by path.
#include "framework/core/PBehaviour.h"

// A null root starts the search at this component's object; without a start, the result is null.
engine::SceneObject* PBehaviour::GetSceneObjectByName(std::string_view name, engine::Transform* root) const {
    engine::SceneObject* from = root ? root->sceneObject() : sceneObject();
    return from ? from->FindPath(name) : nullptr;
}
