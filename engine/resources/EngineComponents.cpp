// Registration of the engine's own component types for templates.
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    // Placeholder until the engine's first template-visible components exist: the UI, audio and
    // animation modules register their types here as they land (Register is idempotent, so this may
    // be called more than once). Transforms are not listed: every node has one, set by its
    // "transform" / "rectTransform" keys.
}

}  // namespace engine
