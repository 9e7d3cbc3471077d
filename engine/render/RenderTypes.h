// Registers the render module's component types for templates: Camera and SortingGroup.
// Called by RegisterEngineComponents; safe to repeat.
#pragma once

namespace engine {

void RegisterRenderTypes();

}  // namespace engine
