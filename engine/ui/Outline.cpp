// Four offset copies of the original mesh.
#include "engine/ui/Outline.h"

#include "engine/ui/VertexHelper.h"

namespace engine {

void Outline::ModifyMesh(VertexHelper& mesh) {
    if (!IsActive() || mesh.currentVertCount() == 0) return;
    // Each copy is made from the original block (the first verts and indices); since a copy's
    // triangles are rotated to the front, the originals' indices stay last.
    const int verts = mesh.currentVertCount();
    const int indices = mesh.currentIndexCount();
    const glm::vec2 d = effectDistance;
    const glm::vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (const glm::vec2& offset : offsets) {
        const int firstOriginal = mesh.currentIndexCount() - indices;
        AddCopyBeneath(mesh, verts, firstOriginal, indices, offset);
    }
}

}  // namespace engine
