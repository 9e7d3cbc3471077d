// The 2D physics module's component types.
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterPhysics2DTypes() {
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace engine
