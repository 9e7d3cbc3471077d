// The mesh module's component and asset types.
#include "engine/mesh/MeshTypes.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterMeshTypes() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    Mesh::RegisterLoader();
}

}  // namespace engine
