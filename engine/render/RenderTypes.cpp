// The render module's component types.
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Pairs each component class with the name string it is registered under, SpriteRenderer included;
// a string and the class beside it must change together.
void RegisterRenderTypes() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SortingGroup>("SortingGroup");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
