// Registers the 2D physics module's component types for templates: PolygonCollider2D.
// Called by RegisterEngineComponents; safe to repeat.
#pragma once

namespace engine {

void RegisterPhysics2DTypes();

}  // namespace engine
