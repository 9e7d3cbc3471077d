// Registration of the engine's own component types for templates.
#include "engine/resources/ComponentRegistry.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/logviewer/LogViewerTypes.h"
#include "engine/mesh/MeshTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/texture/TextureTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineComponents() {
    // One call per module (Register is idempotent, so this may be called more than once). Transforms
    // are not listed: every node has one, set by its "transform" / "rectTransform" keys.
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterLogViewerTypes();
    RegisterMeshTypes();
    RegisterPhysicsTypes();
    RegisterPhysics2DTypes();
    RegisterRenderTypes();
    RegisterTextureTypes();
    RegisterUiTypes();
}

}  // namespace engine
