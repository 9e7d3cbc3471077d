// The mesh module's component and asset types.
#pragma once

namespace engine {

void RegisterMeshTypes();

}  // namespace engine
