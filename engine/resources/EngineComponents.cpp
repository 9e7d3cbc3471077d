// Registration of the engine's own component types for templates.
#include "engine/resources/ComponentRegistry.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/texture/TextureTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineComponents() {
    // Placeholder until the engine's first template-visible components exist: the UI, audio and
    // animation modules register their types here as they land (Register is idempotent, so this may
    // be called more than once). Transforms are not listed: every node has one, set by its
    // "transform" / "rectTransform" keys.
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterTextureTypes();
    RegisterUiTypes();
}

}  // namespace engine
