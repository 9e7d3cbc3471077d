// Placeholder map: the record of refreshed ornaments and the lookup of their scene nodes.
#include "simulation/world/MapOrnamentSeam.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StateReset.h"

namespace {
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&MapOrnamentSeam::Clear);
}  // namespace

void MapOrnamentSeam::RefreshOrnament(const std::string& type) {
    if (sRefreshed.size() == kKeptRefreshes) sRefreshed.pop_front();
    sRefreshed.push_back(type);
}

engine::Transform* MapOrnamentSeam::GetOrnamentRoot(const std::string& type) {
    // The world root "Scene" lies below the application object, as in the first scene.
    engine::SceneObject* app = engine::Engine::Instance().FindRootObject("App");
    engine::SceneObject* map = app ? app->FindPath("Scene/MapRoot") : nullptr;
    if (map == nullptr) return nullptr;
    engine::SceneObject* node = map->FindPath(type);
    return &(node ? node : map)->transform();
}
