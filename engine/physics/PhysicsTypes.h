// Registers the 3D collider types for templates. Called by RegisterEngineComponents; safe to repeat.
#pragma once

namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
