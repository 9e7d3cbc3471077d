// Registers the interface module's component types for templates. Called by RegisterEngineComponents;
// safe to repeat.
#pragma once

namespace engine {

void RegisterUiTypes();

}  // namespace engine
