// Scene loading through Engine::ChangeScene.
#include "engine/resources/SceneLoader.h"

#include "engine/resources/Resources.h"
#include "engine/resources/SceneAsset.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Fetches the scene asset before changing anything, so a failed load returns false and leaves the
// current scene alone. One builder then makes all the roots, finishing once after the last.
bool SceneLoader::Load(std::string_view path) {
    std::shared_ptr<SceneAsset> scene = Resources::Load<SceneAsset>(path);
    if (!scene) return false;
    // `scene` is captured by reference, so the callback must run before Load returns.
    Engine::Instance().ChangeScene(scene->name(), [&scene] {
        TemplateBuilder builder(scene->source());
        for (const TemplateNode& root : scene->roots()) builder.Build(root, nullptr);
        builder.Finish();
    });
    return true;
}

}  // namespace engine
