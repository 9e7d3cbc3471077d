// Registers the log viewer's component type for templates. Called by RegisterEngineComponents; safe to
// repeat.
#pragma once

namespace engine {

void RegisterLogViewerTypes();

}  // namespace engine
