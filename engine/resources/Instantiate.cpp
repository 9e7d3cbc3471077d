// Instantiate entry points.
#include "engine/resources/Instantiate.h"

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/resources/ObjectCloner.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {

// Passes a template's node tree to TemplateBuilder, where Finish follows Build, and a live object
// to an ObjectCloner made fresh for each call.
SceneObject* Instantiate(const Template& source, SceneObject* parent) {
    TemplateBuilder builder(source.source());
    // Held as a Ref because hooks may destroy the root before it is returned.
    const Ref<SceneObject> root = builder.Build(source.root(), parent);
    builder.Finish();
    return root.Get();  // null if a hook destroyed it at once
}

SceneObject* Instantiate(SceneObject* original, SceneObject* parent) {
    if (original == nullptr) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    ObjectCloner cloner;
    return cloner.Clone(*original, parent);
}

}  // namespace engine
